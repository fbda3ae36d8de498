-- A header's positions by the header's GUID carry their goods and quantity
-- in the index itself: the operations register sums the volume of every
-- listed document's positions (quantity by the goods' volume) from the
-- index alone instead of looking up each position's row (at 100 000
-- documents about 200 000 rows of a table larger than the server's buffer
-- pool). The index takes the place of the one of GUIDNg alone, which it
-- serves by its first column, so a saved position still writes one entry.
SET @tarnik_oppo_ng := (SELECT COUNT(*) FROM information_schema.STATISTICS
                         WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'oppo'
                           AND INDEX_NAME = 'ix_oppo_guidng' AND COLUMN_NAME = 'ilosc');
SET @tarnik_oppo_ng_sql := IF(@tarnik_oppo_ng = 0 AND EXISTS (SELECT 1 FROM information_schema.TABLES
                                WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'oppo'
                                  AND TABLE_TYPE = 'BASE TABLE'),
  'ALTER TABLE oppo DROP INDEX IF EXISTS ix_oppo_guidng, ADD INDEX ix_oppo_guidng (GUIDNg, IdnTowr, ilosc)',
  'DO 0');
PREPARE tarnik_oppo_ng_stmt FROM @tarnik_oppo_ng_sql;
EXECUTE tarnik_oppo_ng_stmt;
DEALLOCATE PREPARE tarnik_oppo_ng_stmt;
