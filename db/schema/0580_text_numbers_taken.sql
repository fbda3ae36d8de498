-- The text number series of auto_num_tools keep a row for every number
-- given (Nr is part of the key), as the document series do in
-- numdok_taken: the save's transaction inserts its number's row, a
-- rolled-back save gives it back, and no row is locked by an update that a
-- client's transaction would hold to its end. A series' older single row
-- (its last number) stays as the first number taken.
SET @tarnik_ddl = IF((SELECT COUNT(*) FROM information_schema.STATISTICS
                       WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'auto_num' AND INDEX_NAME = 'PRIMARY'
                         AND COLUMN_NAME = 'Nr') = 0,
                     'ALTER TABLE auto_num DROP PRIMARY KEY, ADD PRIMARY KEY (Nazwa, Rodzaj, Klucz, Rok, Nr)',
                     'DO 0');
PREPARE tarnik_ddl FROM @tarnik_ddl;
EXECUTE tarnik_ddl;
DEALLOCATE PREPARE tarnik_ddl;
SET @tarnik_ddl = NULL;
