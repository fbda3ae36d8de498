-- The search rows live in the logon schema, where no session can make a
-- temporary table of their name, so the triggers of kontrah and kontakty
-- write the table itself (a view opened by every row of a bulk load cost
-- more than the row); the program and the search read the view
-- kontrah_szukaj. A database loaded before kept the rows in its own table,
-- and the logon schema a view of it: the rows move, the view goes.
SET @tarnik_ks = (SELECT IF(COUNT(*) > 0, 'DROP VIEW @AUTH@.kontrah_szukaj', 'DO 0') FROM information_schema.TABLES
                   WHERE TABLE_SCHEMA = CONCAT(DATABASE(), '_auth') AND TABLE_NAME = 'kontrah_szukaj'
                     AND TABLE_TYPE = 'VIEW');
PREPARE tarnik_ks FROM @tarnik_ks;
EXECUTE tarnik_ks;
DEALLOCATE PREPARE tarnik_ks;
CREATE TABLE IF NOT EXISTS @AUTH@.kontrah_szukaj (
  GUID VARCHAR(38) NOT NULL,
  symbol VARCHAR(38) NOT NULL DEFAULT '',
  deleted INT NOT NULL DEFAULT 0,
  ugrpGUID VARCHAR(38) NOT NULL DEFAULT '',
  tekst TEXT NULL,
  PRIMARY KEY (deleted, symbol, GUID),
  UNIQUE KEY kontrah_szukaj_guid (GUID)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;
SET @tarnik_ks = (SELECT IF(COUNT(*) > 0, CONCAT('INSERT IGNORE INTO @AUTH@.kontrah_szukaj (GUID, symbol, deleted, ',
                                                 'ugrpGUID, tekst) SELECT GUID, symbol, deleted, ugrpGUID, tekst ',
                                                 'FROM @DB@.kontrah_szukaj'), 'DO 0')
                    FROM information_schema.TABLES
                   WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'kontrah_szukaj' AND TABLE_TYPE = 'BASE TABLE');
PREPARE tarnik_ks FROM @tarnik_ks;
EXECUTE tarnik_ks;
DEALLOCATE PREPARE tarnik_ks;
SET @tarnik_ks = (SELECT IF(COUNT(*) > 0, 'DROP TABLE @DB@.kontrah_szukaj', 'DO 0') FROM information_schema.TABLES
                   WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'kontrah_szukaj' AND TABLE_TYPE = 'BASE TABLE');
PREPARE tarnik_ks FROM @tarnik_ks;
EXECUTE tarnik_ks;
DEALLOCATE PREPARE tarnik_ks;
SET @tarnik_ks = NULL;
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @DB@.kontrah_szukaj AS
  SELECT GUID, symbol, deleted, ugrpGUID, tekst FROM @AUTH@.kontrah_szukaj;
