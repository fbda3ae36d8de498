CREATE OR REPLACE PROCEDURE zelto_oferty_cenowe(IN p_action VARCHAR(50), IN p1 VARCHAR(255), IN p2 VARCHAR(255),
                                                IN p3 VARCHAR(255), IN p4 VARCHAR(255))
  MODIFIES SQL DATA SQL SECURITY INVOKER
  -- The import of a counterparty's offers from a file, through the
  -- session's table t_oferty:
  --   'IMPORT_CREATE_TEMP': (re)creates t_oferty (lp, Symbol, Nazwa, Cena
  --     as the file's text with a decimal point, uwagi);
  --   'IMPORT_FOR_KONTRAH' (p1 the counterparty): turns the rows into offers
  --     of the counterparty in PLN for any quantity. A row names its goods by
  --     the counterparty's own symbol of an offer it already has, else by the
  --     goods card's symbol, else by a name that exactly one card has. A
  --     matched goods gets its offer made or its price, symbol, name, date
  --     and uwagi (into info) replaced. A price that is no number refuses the
  --     whole import and names its row. Answers one row: status, the text
  --     for the user.
  --   'IMPORT_DROP_TEMP': drops t_oferty.
  -- The import is whole or not at all, in a transaction of its own or in the
  -- caller's. Needs level 2 of "towrng|poziom".
BEGIN
  DECLARE v_rows INT DEFAULT 0;
  DECLARE v_bad INT DEFAULT NULL;
  DECLARE v_bad_text VARCHAR(60);
  DECLARE v_new INT DEFAULT 0;
  DECLARE v_changed INT DEFAULT 0;
  DECLARE v_unmatched INT DEFAULT 0;
  DECLARE v_first VARCHAR(300) DEFAULT NULL;
  DECLARE v_own INT DEFAULT 0;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF v_own = 1 THEN
      ROLLBACK;
    END IF;
    DROP TEMPORARY TABLE IF EXISTS _t_oferty_match;
    RESIGNAL;
  END;

  IF p_action = 'IMPORT_CREATE_TEMP' THEN
    IF _sys_session_person() IS NULL THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak zalogowanej sesji programu na tym połączeniu.';
    END IF;
    DROP TEMPORARY TABLE IF EXISTS t_oferty;
    CREATE TEMPORARY TABLE t_oferty (
      lp INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
      Symbol VARCHAR(38) NULL,
      Nazwa VARCHAR(150) NULL,
      Cena VARCHAR(60) NULL,
      uwagi VARCHAR(250) NULL
    ) ENGINE=MEMORY DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;
  ELSEIF p_action = 'IMPORT_DROP_TEMP' THEN
    DROP TEMPORARY TABLE IF EXISTS t_oferty;
  ELSEIF p_action = 'IMPORT_FOR_KONTRAH' THEN
    CALL _sys_check_right('towrng|poziom', 2);
    IF NOT EXISTS (SELECT 1 FROM kontrah WHERE GUID = p1 AND IFNULL(p1, '') <> '') THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie znaleziono kontrahenta, dla którego importowane są oferty.';
    END IF;
    SELECT COUNT(*) INTO v_rows FROM t_oferty;
    -- A row is told by its place in the file: the key's values step by the
    -- server's auto-increment step, which a cluster's node sets to the
    -- number of nodes.
    SELECT nr, LEFT(IFNULL(Cena, ''), 40) INTO v_bad, v_bad_text
      FROM (SELECT ROW_NUMBER() OVER (ORDER BY lp) AS nr, Cena FROM t_oferty) r
     WHERE IFNULL(Cena, '') NOT REGEXP '^-?[0-9]{1,13}([.][0-9]{1,6})?$' ORDER BY nr LIMIT 1;
    IF v_rows = 0 THEN
      SELECT 'Plik nie zawiera ofert.' AS status;
    ELSEIF v_bad IS NOT NULL THEN
      SELECT CONCAT('Oferty nie zostały zaimportowane: cena "', v_bad_text, '" w wierszu danych ', v_bad,
                    ' nie jest liczbą.') AS status;
    ELSE
      DROP TEMPORARY TABLE IF EXISTS _t_oferty_match;
      CREATE TEMPORARY TABLE _t_oferty_match (
        lp INT NOT NULL PRIMARY KEY,
        nr INT NOT NULL,
        idntowr VARCHAR(38) NULL
      ) ENGINE=MEMORY;
      INSERT INTO _t_oferty_match (lp, nr, idntowr)
        SELECT t.lp, ROW_NUMBER() OVER (ORDER BY t.lp),
               COALESCE(
                 (SELECT o.idntowr FROM oferty o WHERE o.kontrGUID = p1 AND o.Symbol = t.Symbol AND t.Symbol <> ''
                   ORDER BY o.idn LIMIT 1),
                 (SELECT g.GUID FROM TowrNg g WHERE g.symbol = t.Symbol AND t.Symbol <> '' AND g.deleted = 0
                   ORDER BY g.idn LIMIT 1),
                 (SELECT MIN(g.GUID) FROM TowrNg g WHERE g.nazwa = t.Nazwa AND t.Nazwa <> '' AND g.deleted = 0
                  HAVING COUNT(*) = 1))
          FROM t_oferty t;
      SELECT COUNT(*) INTO v_unmatched FROM _t_oferty_match WHERE idntowr IS NULL;
      SELECT CONCAT('wiersz ', m.nr, ': ', IFNULL(t.Symbol, ''), ' - ', IFNULL(t.Nazwa, '')) INTO v_first
        FROM _t_oferty_match m JOIN t_oferty t ON t.lp = m.lp WHERE m.idntowr IS NULL ORDER BY m.lp LIMIT 1;
      IF @@in_transaction = 0 THEN
        START TRANSACTION;
        SET v_own = 1;
      END IF;
      SELECT COUNT(DISTINCT m.idntowr) INTO v_changed FROM _t_oferty_match m
        JOIN oferty o ON o.idntowr = m.idntowr AND o.kontrGUID = p1 AND o.waluta = 0 AND o.cenazaile = 0;
      -- The last row of a goods wins when the file names it twice.
      INSERT INTO oferty (GUID, idntowr, kontrGUID, Symbol, Nazwa, cena, waluta, cenazaile, dataoferty, info)
        SELECT CONCAT('{', UUID(), '}'), m.idntowr, p1, LEFT(IFNULL(t.Symbol, ''), 38), LEFT(IFNULL(t.Nazwa, ''), 150),
               CAST(t.Cena AS DECIMAL(19, 6)), 0, 0, _sys_now(), LEFT(IFNULL(t.uwagi, ''), 250)
          FROM _t_oferty_match m JOIN t_oferty t ON t.lp = m.lp
         WHERE m.idntowr IS NOT NULL
         ORDER BY m.lp
        ON DUPLICATE KEY UPDATE Symbol = VALUES(Symbol), Nazwa = VALUES(Nazwa), cena = VALUES(cena),
                                dataoferty = VALUES(dataoferty), info = VALUES(info);
      IF v_own = 1 THEN
        COMMIT;
      END IF;
      SELECT COUNT(DISTINCT idntowr) - v_changed INTO v_new FROM _t_oferty_match WHERE idntowr IS NOT NULL;
      DROP TEMPORARY TABLE IF EXISTS _t_oferty_match;
      SELECT CONCAT('Zaimportowano oferty: ', v_new + v_changed, ' (nowe: ', v_new, ', zmienione: ', v_changed, ').',
                    IF(v_unmatched > 0,
                       CONCAT('\r\nNie dopasowano do towarów wierszy: ', v_unmatched, ' (pierwszy: ', v_first, ').'),
                       '')) AS status;
    END IF;
  ELSE
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'zelto_oferty_cenowe: nieznana operacja.';
  END IF;
END
