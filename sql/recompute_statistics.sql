-- The selectivity of every index recomputed, as a restore leaves a database: an index made on
-- an empty table keeps a selectivity of 0 until someone asks for it again.
SET TERM ^;
EXECUTE BLOCK AS
  DECLARE VARIABLE NAME VARCHAR(63);
BEGIN
  FOR SELECT TRIM(RDB$INDEX_NAME) FROM RDB$INDICES WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 INTO :NAME DO
    EXECUTE STATEMENT 'SET STATISTICS INDEX "' || NAME || '"';
END^
SET TERM ;^
COMMIT;
