// libFuzzer target: any bytes as QUINTORA.INI. The reader never crashes, and every setting holds
// what the file format says it holds, worked out here from the raw bytes on their own: a line
// ends at LF (a CR just before it belongs to the line end); a line whose first 48 characters are
// a known label sets that label to its characters 50 to 109, spaces removed at both ends, then
// cut to the label's width; a later line of the same label wins; a label without a line is empty.
#include "config/SuiteConfiguration.h"
#include "config/SuiteConfigurationLabels.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>
#include <map>
#include <string>
#include <string_view>

using namespace valorama;

namespace {

std::map<std::string, std::string> expectedSettings(std::string_view file)
{
    std::map<std::string, size_t> widths;
    for (const SuiteSettingLabel &l : suiteSettingLabels())
        widths[l.label] = size_t(l.width);
    std::map<std::string, std::string> expected;
    size_t start = 0;
    while (start < file.size()) {
        size_t end = file.find('\n', start);
        const bool lineFeed = end != std::string_view::npos;
        if (!lineFeed)
            end = file.size();
        std::string_view line = file.substr(start, end - start);
        if (lineFeed && !line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        start = end + 1;

        const auto known = widths.find(std::string(line.substr(0, 48)));
        if (known == widths.end())
            continue;
        std::string value(line.size() > 49 ? line.substr(49, 60) : std::string_view());
        const size_t first = value.find_first_not_of(' ');
        value
            = first == std::string::npos ? std::string() : value.substr(first, value.find_last_not_of(' ') - first + 1);
        expected[known->first] = value.substr(0, known->second);
    }
    return expected;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir dir;
    {
        QFile f(QDir(dir.path()).filePath(QStringLiteral("QUINTORA.INI")));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        f.write(reinterpret_cast<const char *>(data), qsizetype(size));
    }
    SuiteConfiguration config;
    if (config.read(dir.path()) != SuiteConfiguration::ReadResult::Read)
        std::abort();
    const auto expected = expectedSettings(std::string_view(reinterpret_cast<const char *>(data), size));
    for (const SuiteSettingLabel &l : suiteSettingLabels()) {
        const QByteArray got = config.value(QByteArray(l.label));
        const auto e = expected.find(l.label);
        const std::string want = e == expected.end() ? std::string() : e->second;
        if (std::string(got.constData(), size_t(got.size())) != want)
            std::abort();
    }
    (void)config.centralServerAddress();
    return 0;
}
