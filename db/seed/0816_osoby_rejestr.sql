-- The rows of the persons register: osoby_rejestr is every column of osoby
-- the program's role reads (the register's filters may name any of them),
-- the e-mail list the server keeps (maile, which the role reads only here),
-- and, so that a user with the right to the persons' confidential data
-- reads each person's row once, the home address
-- columns as osoby_poufne gives them, NULL for a connection without
-- "HR_SECURE_DATA_ACCESS" (_osoby_poufne_wolno, asked once per statement
-- through the one-row derived table, which also makes the view one nobody
-- can write through; the program's role only reads it). Joining
-- osoby_poufne looked every person's row up a second time. The rows are
-- read from the table itself: a session's temporary table stands in for a
-- table in triggers and routines, not under a view, and the logon schema's
-- view of osoby in between cost the register a tenth of its time. Made anew
-- with every load, from the columns osoby has then.
SET @tarnik_osoby_rejestr := (
  SELECT CONCAT('CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW osoby_rejestr AS SELECT ',
                GROUP_CONCAT(IF(COLUMN_NAME LIKE 'AZAM\_%',
                                CONCAT('IF(s.wolno <> 0, o.`', REPLACE(COLUMN_NAME, '`', '``'), '`, NULL) AS `',
                                       REPLACE(COLUMN_NAME, '`', '``'), '`'),
                                CONCAT('o.`', REPLACE(COLUMN_NAME, '`', '``'), '`'))
                             ORDER BY ORDINAL_POSITION SEPARATOR ', '),
                ' FROM osoby o JOIN (SELECT _osoby_poufne_wolno() AS wolno) s')
    FROM information_schema.COLUMNS
   WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'osoby'
     AND COLUMN_NAME NOT IN ('NrPesel', 'uwagi_poufne', 'NrSeriaDowoduOsobistego', 'PrzezKogoWydanyDowodOsob',
                             'DataDowoduOsob', 'NrPaszportu', 'RodzajDok2', 'NrDok2', 'datas'));
PREPARE tarnik_osoby_rejestr_stmt FROM @tarnik_osoby_rejestr;
EXECUTE tarnik_osoby_rejestr_stmt;
DEALLOCATE PREPARE tarnik_osoby_rejestr_stmt;
SET @tarnik_osoby_rejestr := NULL;
