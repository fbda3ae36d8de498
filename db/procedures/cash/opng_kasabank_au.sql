CREATE OR REPLACE TRIGGER opng_kasabank_au AFTER UPDATE ON opng FOR EACH ROW
-- The audit of a cash document's or bank line's money: when any of the
-- settlement amounts, the debit side, remarks, description, counterparty
-- symbol, settlement mark, rate or counterparty changed, one activity-log
-- entry ("MODYFIKACJA DANYCH", the cash or bank place, action 5) and one
-- field row per changed field with its old and new value, whatever road
-- changed them, with the address the server sees for the connection.
-- The values are stored as values, never built into a statement.
BEGIN
  DECLARE v_log INT;
  IF NEW.rodzaj IN (20, 21, 22, 36, 37, 38, 63) AND NOT (
       NEW.CKwotaWal <=> OLD.CKwotaWal AND NEW.CRozliczoneWal <=> OLD.CRozliczoneWal AND NEW.CKwota <=> OLD.CKwota
       AND NEW.CWN <=> OLD.CWN AND BINARY NEW.uwagi <=> BINARY OLD.uwagi AND BINARY NEW.opis <=> BINARY OLD.opis
       AND BINARY NEW.kontrsymbol <=> BINARY OLD.kontrsymbol AND NEW.rozrachunek <=> OLD.rozrachunek
       AND NEW.kurs <=> OLD.kurs AND NEW.kontrGUID <=> OLD.kontrGUID) THEN
    -- The station's address is the one the server authenticated the
    -- connection from, never a text the station sends.
    INSERT INTO @AUTH@.`log` (miejsce, czynnosc, info, GUIDlink, table_link, ip)
      VALUES (IF(NEW.rodzaj IN (20, 21, 22), 2500, 2510), 5, 'MODYFIKACJA DANYCH', NEW.GUID, 'opng',
              SUBSTRING_INDEX(USER(), '@', -1));
    SET v_log = LAST_INSERT_ID();
    INSERT INTO @AUTH@.log_changes (idnng, fld_name, fld_DisplayLabel, `old`, `new`)
      SELECT v_log, f.n, f.n, IFNULL(f.o, ''), IFNULL(f.w, '')
        FROM (SELECT 1 AS k, 'CKwotaWal' AS n, CAST(OLD.CKwotaWal AS CHAR) AS o, CAST(NEW.CKwotaWal AS CHAR) AS w,
                     NOT (NEW.CKwotaWal <=> OLD.CKwotaWal) AS c
              UNION ALL SELECT 2, 'CRozliczoneWal', OLD.CRozliczoneWal, NEW.CRozliczoneWal,
                               NOT (NEW.CRozliczoneWal <=> OLD.CRozliczoneWal)
              UNION ALL SELECT 3, 'CKwota', OLD.CKwota, NEW.CKwota, NOT (NEW.CKwota <=> OLD.CKwota)
              UNION ALL SELECT 4, 'CWN', OLD.CWN, NEW.CWN, NOT (NEW.CWN <=> OLD.CWN)
              UNION ALL SELECT 5, 'uwagi', LEFT(OLD.uwagi, 255), LEFT(NEW.uwagi, 255),
                               NOT (BINARY NEW.uwagi <=> BINARY OLD.uwagi)
              UNION ALL SELECT 6, 'opis', LEFT(OLD.opis, 255), LEFT(NEW.opis, 255),
                               NOT (BINARY NEW.opis <=> BINARY OLD.opis)
              UNION ALL SELECT 7, 'kontrsymbol', OLD.kontrsymbol, NEW.kontrsymbol,
                               NOT (BINARY NEW.kontrsymbol <=> BINARY OLD.kontrsymbol)
              UNION ALL SELECT 8, 'rozrachunek', OLD.rozrachunek, NEW.rozrachunek,
                               NOT (NEW.rozrachunek <=> OLD.rozrachunek)
              UNION ALL SELECT 9, 'kurs', OLD.kurs, NEW.kurs, NOT (NEW.kurs <=> OLD.kurs)
              UNION ALL SELECT 10, 'kontrGUID', OLD.kontrGUID, NEW.kontrGUID, NOT (NEW.kontrGUID <=> OLD.kontrGUID)) f
       WHERE f.c
       ORDER BY f.k;
  END IF;
END
