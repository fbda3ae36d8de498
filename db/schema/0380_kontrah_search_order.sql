-- The similar-counterparty search reads kontrah_szukaj in the order of
-- symbols and stops at its 500th match. The rows are kept in that order
-- (the primary key begins with deleted and symbol), so a keystroke reads
-- one contiguous range instead of looking up every row from a secondary
-- index; the key of a counterparty stays unique.
-- (A database whose rows moved to the logon schema has a view here.)
SET @tarnik_szukaj_order := (SELECT COUNT(*) FROM information_schema.STATISTICS
                              WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'kontrah_szukaj'
                                AND INDEX_NAME = 'PRIMARY' AND COLUMN_NAME = 'symbol');
SET @tarnik_szukaj_sql := IF(@tarnik_szukaj_order = 0 AND EXISTS (SELECT 1 FROM information_schema.TABLES
                                WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'kontrah_szukaj'
                                  AND TABLE_TYPE = 'BASE TABLE'),
  'ALTER TABLE kontrah_szukaj DROP PRIMARY KEY, ADD PRIMARY KEY (deleted, symbol, GUID), DROP INDEX IF EXISTS kontrah_szukaj_symbol, ADD UNIQUE KEY IF NOT EXISTS kontrah_szukaj_guid (GUID)',
  'DO 0');
PREPARE tarnik_szukaj_stmt FROM @tarnik_szukaj_sql;
EXECUTE tarnik_szukaj_stmt;
DEALLOCATE PREPARE tarnik_szukaj_stmt;
