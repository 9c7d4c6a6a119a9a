/*
 * Turns the arguments after the program's name into a ReportRequest for a command-line report, or
 * into a one-line Portuguese error. parse first looks for "--ajuda" anywhere an option may stand.
 * It then requires "relatorio" and a report word, and reads option and value pairs in any order,
 * each option at most once. Last, it checks which options fit the chosen report, takes the period
 * from a preset or from two dates, and picks the output format from the file's extension. The
 * first failed check returns nullopt with its message in *error, so later checks are never
 * reached.
 */
#include "app/ReportRequest.h"

#include "core/Formats.h"
#include "core/PeriodPresets.h"
#include "reports/sales/SalesGroupings.h"

#include <QFileInfo>

namespace valorama {

bool ReportRequest::isReportCommand(const QStringList &arguments)
{
    // Only the first argument decides. An empty list, or "relatorio" in any later place, means the
    // window.
    return !arguments.isEmpty() && arguments.first() == QLatin1String("relatorio");
}

QString ReportRequest::helpText()
{
    // Each option documented here must also be in optionsWithValues, or parse rejects it as
    // unknown. Adding an option means changing both, plus a branch in parse's loop.
    return QStringLiteral("Uso: valorama relatorio pagamentos|pagos|aberto|pedidos|vendas|vendas-detalhado|comissoes\n"
                          "       --usuario NOME --saida ARQUIVO [opções]\n"
                          "Sem argumentos, o programa abre a janela.\n"
                          "\n"
                          "  pagamentos           Valor Total por Forma de Pagamento\n"
                          "  pagos                Valor Total Pago por Forma de Pagamento\n"
                          "  aberto               Valor Total em Aberto por Forma de Pagamento\n"
                          "  pedidos              Quantidade de Pedidos (por dia, semana ou mês)\n"
                          "  vendas               Vendas por atendente, vendedor, médico ou convênio (--por)\n"
                          "  vendas-detalhado     Vendas - Detalhado: os pedidos do período, ou os de um grupo\n"
                          "                       do resumo (--por e --grupo)\n"
                          "  comissoes            Comissões (resumo, ou o detalhamento de um atendente)\n"
                          "\n"
                          "  --usuario NOME       usuário do sistema\n"
                          "  --senha-arquivo ARQUIVO\n"
                          "                       a senha é a primeira linha deste arquivo, que só o dono pode\n"
                          "                       ler e alterar (chmod 600): o jeito de passá-la ao cron; sem\n"
                          "                       ela, a senha vem da variável VALORAMA_SENHA ou é pedida no\n"
                          "                       terminal, sem eco\n"
                          "  --loja CNPJ          todos menos comissoes: a loja que o relatório nomeia e confere em DADOS\n"
                          "                       GERAIS, com ou sem pontuação (padrão: a da estação do usuário);\n"
                          "                       os totais somam os pedidos de todo o banco de dados, como o\n"
                          "                       relatório da janela\n"
                          "  --tipo TIPO          tipo de pedido (padrão: Pedido): Pedido, Orçam,\n"
                          "                       Repos, Cancel, Próprio ou outro que o banco de dados tenha,\n"
                          "                       em maiúsculas ou minúsculas\n"
                          "  --de DD/MM/AA        início do período\n"
                          "  --ate DD/MM/AA       fim do período\n"
                          "  --periodo NOME       em vez de --de e --ate: Hoje, Ontem, \"Esta semana\",\n"
                          "                       \"Semana passada\", \"Este mês\", \"Mês passado\", \"Este ano\",\n"
                          "                       \"Ano passado\", \"Últimos 7 dias\", \"Últimos 30 dias\"\n"
                          "  --posicao DD/MM/AA   aberto: a data de onde o relatório olha (padrão: hoje); um\n"
                          "                       pagamento conta como pago se foi pago até ela, e vencido se\n"
                          "                       vence antes dela\n"
                          "  --por GRUPO          vendas, vendas-detalhado: atendente (padrão), vendedor, medico\n"
                          "                       ou convenio\n"
                          "  --grupo NOME         vendas-detalhado: só os pedidos desta linha do resumo, escrita\n"
                          "                       como o resumo a mostra (\"(não informado)\", \"Particular\")\n"
                          "  --atendente NOME     comissões: o detalhamento deste atendente (sem ela, o resumo);\n"
                          "                       sem pedidos no período, o arquivo diz \"Nenhum pedido no período\"\n"
                          "  --comparar COM       compara com outro período: anterior (os mesmos dias logo\n"
                          "                       antes), ano (as mesmas datas do ano anterior) ou semana\n"
                          "                       (364 dias antes, os mesmos dias da semana)\n"
                          "  --saida ARQUIVO      arquivo a gravar; a extensão escolhe o formato: .pdf, .txt,\n"
                          "                       .html, .csv, .xlsx, ou .png (o gráfico de pagamentos, pagos,\n"
                          "                       aberto ou vendas); um\n"
                          "                       arquivo existente é substituído inteiro, com o mesmo dono,\n"
                          "                       grupo e permissões\n"
                          "  --ajuda              esta ajuda\n"
                          "\n"
                          "Cada opção vale uma vez. VALORAMA_TEMPO_CONEXAO: segundos de espera pela resposta do\n"
                          "servidor ao conectar (padrão: 15).\n"
                          "\n"
                          "Saída: 0 feito (também num período sem pedidos); 1 outro erro; 2 argumentos errados\n"
                          "(opção repetida ou vazia, tipo de pedido ou atendente que o banco de dados não tem)\n"
                          "ou sem senha; 3 usuário, senha, direito ou estação recusados; 4 servidor inacessível\n"
                          "ou que não respondeu a tempo, ou banco de dados que não pode ser aberto; 5 loja não\n"
                          "cadastrada, ou estação sem CNPJ; 6 arquivo de saída não gravável (a mensagem diz por\n"
                          "quê); 7 QUINTORA.INI não encontrado, ilegível ou sem a linha do servidor.\n");
}

namespace {

QString quoted(const QString &value)
{
    // Inner quotes are not escaped: a value a"b comes out as "a"b".
    return QLatin1Char('"') + value + QLatin1Char('"');
}

// Every option parse accepts takes exactly one value. asksForHelp also uses this list to step over
// values.
const QStringList &optionsWithValues()
{
    // Built once, on the first call, and shared by every later call.
    static const QStringList options { QStringLiteral("--usuario"), QStringLiteral("--senha-arquivo"),
                                       QStringLiteral("--loja"),    QStringLiteral("--tipo"),
                                       QStringLiteral("--de"),      QStringLiteral("--ate"),
                                       QStringLiteral("--periodo"), QStringLiteral("--atendente"),
                                       QStringLiteral("--saida"),   QStringLiteral("--comparar"),
                                       QStringLiteral("--posicao"),
                                       QStringLiteral("--por"),     QStringLiteral("--grupo") };
    return options;
}

// "--ajuda" where an option may stand: first, after "relatorio", or in an option's place (not
// as the value of the option before it).
bool asksForHelp(const QStringList &arguments)
{
    const QString help = QStringLiteral("--ajuda");
    // value() gives an empty string past the end, so lists of one or no arguments need no size
    // check. For example, "--ajuda" alone or "relatorio --ajuda" both ask for help.
    if (arguments.value(0) == help || arguments.value(1) == help)
        return true;
    // From index 2, options and values alternate. For ["relatorio","pagos","--saida","--ajuda"],
    // i=2 is --saida, so i jumps to 4 and the result is false: "--ajuda" is the file name. An
    // unknown word is not skipped, so in "--xyz --ajuda" the help is still found.
    for (qsizetype i = 2; i < arguments.size(); ++i) {
        if (arguments[i] == help)
            return true;
        if (optionsWithValues().contains(arguments[i]))
            ++i;
    }
    return false;
}

} // namespace

std::optional<ReportRequest> ReportRequest::parse(const QStringList &arguments, const QDate &today, QString *error)
{
    // Writes *error unconditionally, so callers must pass a non-null pointer whenever the
    // arguments may be wrong.
    auto fail = [error](const QString &text) {
        *error = text;
        return std::optional<ReportRequest>();
    };
    ReportRequest r;
    // Help is checked before anything else, so it wins even over otherwise wrong arguments. The
    // returned request has only help set; every other field keeps its default.
    if (asksForHelp(arguments)) {
        r.help = true;
        return r;
    }
    if (!isReportCommand(arguments))
        return fail(QStringLiteral("argumento desconhecido: %1 (sem argumentos o programa abre a janela; veja --ajuda)")
                        .arg(quoted(arguments.first())));
    // "relatorio" with no report word after it.
    if (arguments.size() < 2)
        return fail(QStringLiteral("falta o relatório: pagamentos, pagos, aberto, pedidos, vendas, vendas-detalhado ou "
                                   "comissoes"));
    // Report words must match exactly, including case: "Pagos" is unknown.
    if (arguments[1] == QLatin1String("pagamentos"))
        r.report = Report::Payments;
    else if (arguments[1] == QLatin1String("pagos"))
        r.report = Report::Paid;
    else if (arguments[1] == QLatin1String("aberto"))
        r.report = Report::Open;
    else if (arguments[1] == QLatin1String("pedidos"))
        r.report = Report::OrderCount;
    else if (arguments[1] == QLatin1String("vendas"))
        r.report = Report::Sales;
    else if (arguments[1] == QLatin1String("vendas-detalhado"))
        r.report = Report::SalesDetail;
    else if (arguments[1] == QLatin1String("comissoes"))
        r.report = Report::Commissions;
    else
        return fail(QStringLiteral("relatório desconhecido: %1 (pagamentos, pagos, aberto, pedidos, vendas, "
                                   "vendas-detalhado ou comissoes)")
                        .arg(quoted(arguments[1])));

    // These keep the raw texts until every option has been read. Their meaning, or whether they
    // are allowed, depends on other options: the preset against the two dates, and the report for
    // --posicao and --por.
    QString from, to, preset, position, grouping;
    bool typeGiven = false;
    QStringList given;
    // Each pass consumes an option and its value. The ++i at the value read plus the loop's own
    // ++i move two places.
    for (int i = 2; i < arguments.size(); ++i) {
        const QString &option = arguments[i];
        // A stray value with no option before it also fails here, since it is not in the list.
        if (!optionsWithValues().contains(option))
            return fail(QStringLiteral("opção desconhecida: %1 (veja --ajuda)").arg(quoted(option)));
        // The last one silently winning would hide a mistake in a crontab line.
        if (given.contains(option))
            return fail(QStringLiteral("opção repetida: %1 (cada opção vale uma vez)").arg(option));
        given << option;
        // The option was the last argument, so there is no value to read.
        if (i + 1 >= arguments.size())
            return fail(QStringLiteral("falta o valor de %1").arg(option));
        const QString value = arguments[++i];
        // An empty order type is told with the types there are, once the database is open.
        if (value.trimmed().isEmpty() && option != QLatin1String("--tipo"))
            return fail(QStringLiteral("valor vazio em %1: %2").arg(option, quoted(value)));
        // The final else takes --saida, the only option in the list without a branch of its own.
        if (option == QLatin1String("--usuario"))
            r.user = value;
        else if (option == QLatin1String("--senha-arquivo"))
            r.passwordFile = value;
        else if (option == QLatin1String("--loja"))
            r.store = value;
        else if (option == QLatin1String("--tipo")) {
            r.orderType = value;
            typeGiven = true;
        } else if (option == QLatin1String("--de"))
            from = value;
        else if (option == QLatin1String("--ate"))
            to = value;
        else if (option == QLatin1String("--periodo"))
            preset = value;
        else if (option == QLatin1String("--atendente"))
            r.attendant = value;
        else if (option == QLatin1String("--posicao"))
            position = value;
        else if (option == QLatin1String("--por"))
            grouping = value;
        else if (option == QLatin1String("--grupo"))
            r.group = value;
        else if (option == QLatin1String("--comparar")) {
            // Unknown words come back as nullopt and fail right away, while still inside the loop.
            const std::optional<PeriodComparison::Kind> kind = PeriodComparison::kindOfWord(value);
            if (!kind)
                return fail(QStringLiteral("comparação desconhecida: %1 (anterior, ano ou semana)").arg(quoted(value)));
            r.comparison = *kind;
        } else
            r.output = value;
    }
    // Required and cross-option checks run after the loop, so the order of options on the command
    // line never matters.
    if (r.user.isEmpty())
        return fail(QStringLiteral("falta --usuario"));
    if (r.output.isEmpty())
        return fail(QStringLiteral("falta --saida"));
    // isPaymentReport is true for every report but the commissions, so --atendente is accepted
    // only with comissoes.
    if (r.isPaymentReport() && !r.attendant.isEmpty())
        return fail(QStringLiteral("--atendente é só do relatório de comissões"));
    // Uses typeGiven rather than comparing orderType with its default, so even an explicit "--tipo
    // Pedido" fails here.
    if (r.report == Report::Commissions && typeGiven)
        return fail(QStringLiteral("--tipo não vale para o relatório de comissões"));
    if (r.report == Report::Commissions && !r.store.isEmpty())
        return fail(QStringLiteral("--loja não vale para o relatório de comissões"));
    const bool sales = r.report == Report::Sales || r.report == Report::SalesDetail;
    // --por is allowed only for vendas and vendas-detalhado. Without it, grouping stays at the
    // struct's Attendant default.
    if (!sales && !grouping.isEmpty())
        return fail(QStringLiteral("--por é só dos relatórios vendas e vendas-detalhado"));
    if (!grouping.isEmpty()) {
        const std::optional<SalesGrouping> by = SalesGroupings::ofCommandWord(grouping);
        if (!by)
            return fail(QStringLiteral("agrupamento desconhecido: %1 (atendente, vendedor, medico ou convenio)")
                            .arg(quoted(grouping)));
        r.grouping = *by;
    }
    // group is engaged only when --grupo was given, so it is refused on every report but
    // vendas-detalhado.
    if (r.report != Report::SalesDetail && r.group)
        return fail(QStringLiteral("--grupo é só do relatório vendas-detalhado"));
    // size() counts UTF-16 code units, not characters.
    if (r.group && r.group->size() > 200) // longer than any name the suite keeps
        return fail(QStringLiteral("valor longo demais em --grupo (até 200 caracteres)"));
    if (r.report == Report::SalesDetail && r.comparison != PeriodComparison::Kind::None)
        return fail(QStringLiteral("--comparar não vale para vendas-detalhado"));
    if (r.report != Report::Open && !position.isEmpty())
        return fail(QStringLiteral("--posicao é só do relatório aberto"));
    // Every report gets today as its position; only aberto can replace it with --posicao.
    r.position = today;
    if (!position.isEmpty()) {
        // today's year is passed along with the typed text. A parse that fails, or yields an
        // invalid date, is rejected the same way.
        const std::optional<QDate> day = Formats::parseDate(position, today.year());
        if (!day || !day->isValid())
            return fail(QStringLiteral("data inválida em --posicao: %1 (DD/MM/AA)").arg(quoted(position)));
        r.position = *day;
    }
    // An attendant's detail cannot be compared; comparison is only for the commissions summary.
    if (!r.attendant.isEmpty() && r.comparison != PeriodComparison::Kind::None)
        return fail(QStringLiteral("--comparar é do resumo das comissões, não do detalhamento de um atendente"));

    if (!preset.isEmpty()) {
        // The preset and the dates exclude each other: even one of --de or --ate alongside
        // --periodo fails.
        if (!from.isEmpty() || !to.isEmpty())
            return fail(QStringLiteral("use --periodo ou --de e --ate, não os dois"));
        // indexOf needs the exact name, case included. The matching index, with today, gives the
        // start and end.
        const int index = int(PeriodPresets::names().indexOf(preset));
        if (index < 0)
            return fail(QStringLiteral("período desconhecido: %1 (veja --ajuda)").arg(quoted(preset)));
        const PeriodPresets::Period p = PeriodPresets::period(index, today);
        r.start = p.start;
        r.end = p.end;
    } else {
        // Both dates are required when no preset is given.
        if (from.isEmpty() || to.isEmpty())
            return fail(QStringLiteral("falta o período: --de e --ate, ou --periodo"));
        const std::optional<QDate> start = Formats::parseDate(from, today.year());
        const std::optional<QDate> end = Formats::parseDate(to, today.year());
        if (!start || !start->isValid())
            return fail(QStringLiteral("data inválida em --de: %1 (DD/MM/AA)").arg(quoted(from)));
        if (!end || !end->isValid())
            return fail(QStringLiteral("data inválida em --ate: %1 (DD/MM/AA)").arg(quoted(to)));
        r.start = *start;
        r.end = *end;
        // A start equal to the end is allowed, giving a one-day period.
        if (r.start > r.end)
            return fail(QStringLiteral("o período começa depois de terminar: %1 a %2").arg(quoted(from), quoted(to)));
    }

    // suffix() is the text after the last dot, lowercased, so "Relatorio.PDF" gives Pdf. A name
    // with no dot gives an empty suffix and fails below.
    const QString extension = QFileInfo(r.output).suffix().toLower();
    if (extension == QLatin1String("pdf"))
        r.format = Format::Pdf;
    else if (extension == QLatin1String("txt"))
        r.format = Format::Text;
    else if (extension == QLatin1String("html") || extension == QLatin1String("htm"))
        r.format = Format::Html;
    else if (extension == QLatin1String("csv"))
        r.format = Format::Csv;
    else if (extension == QLatin1String("xlsx"))
        r.format = Format::Xlsx;
    else if (extension == QLatin1String("png") && r.hasPie())
        r.format = Format::Png;
    else
        return fail(QStringLiteral("formato de saída desconhecido: %1 (.pdf, .txt, .html, .csv, .xlsx%2)")
                        .arg(quoted(r.output), r.hasPie() ? QStringLiteral(", .png") : QString()));
    return r;
}

} // namespace valorama
