CREATE OR REPLACE PROCEDURE C_Zelto_CloneTools(IN p_action VARCHAR(80), IN p_guid VARCHAR(38), IN p3 VARCHAR(255),
                                               IN p_params VARCHAR(255), IN p_date VARCHAR(255), IN p6 VARCHAR(255),
                                               IN p7 VARCHAR(255))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The orders' server-side copies (p_params 'Rodzaj=<kind>', -1 for the
  -- source's own kind; the other arguments are unused unless named):
  --   'ZM.2.ZM': a new order copied from the order p_guid into the kind
  --     (_zm_clone_order), due on p_date ('yyyy-mm-dd'; empty: the next
  --     working day after the source's date); one row GUID (empty when the
  --     source has no positions), nrzamw, MSG;
  --   'ZM.2.ZM.SELECT.POZ.PREPARE': this session's t_zmpo_select made anew
  --     with the positions of p_guid's current version (checked 0, or 2
  --     for a position whose goods are gone; Wygenerowano what earlier
  --     selections copied of it; the goods' categories katcol5..katcol9);
  --   'ZM.2.ZM.POZ.SELECT.POZ.APPLY': the ticked rows of t_zmpo_select
  --     copied into a new order of the kind (_zm_clone_order), the table
  --     dropped; one row MSG;
  --   'ZM.2.ZM.POZ.SELECT.POZ.CLEAN': t_zmpo_select dropped;
  --   'ZM.ZAOF.2.ZMDD': an offer (87) p_guid copied into an order to a
  --     supplier (28) of the key p3, its header and lines of the warehouse
  --     of p_params 'idnmagazyn=<n>&magazynwys=<n>&' (the same twice);
  --   'ZM.OF.2.ZM': an open offer (87, not realised, cancelled or closed:
  --     status 2, 4, 8) copied into a customer's order of the kind
  --     ('Rodzaj=27' or 52) from the warehouse p6, under the right
  --     "ZM_TWORZ_ZAM_Z_OFERTY"; the offer marked realised (_zm_clone_order).
  --   Both answer one row GUID, nrzamw, MSG.
  -- Only these keys; an order the session's person does not see is never
  -- read; refused without a program session.
body: BEGIN
  DECLARE v_kind INT;
  DECLARE v_date DATE DEFAULT NULL;
  DECLARE v_new VARCHAR(38);
  DECLARE v_wersja INT DEFAULT NULL;
  DECLARE v_ugrp VARCHAR(38);
  DECLARE v_status INT DEFAULT NULL;
  IF IFNULL(p_action, '') NOT IN ('ZM.2.ZM', 'ZM.2.ZM.SELECT.POZ.PREPARE', 'ZM.2.ZM.POZ.SELECT.POZ.APPLY',
                                  'ZM.2.ZM.POZ.SELECT.POZ.CLEAN', 'ZM.ZAOF.2.ZMDD', 'ZM.OF.2.ZM') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'C_Zelto_CloneTools: nieznana akcja.';
  END IF;
  IF _sys_session_person() IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak zalogowanej sesji programu na tym połączeniu.';
  END IF;
  IF p_action = 'ZM.2.ZM.POZ.SELECT.POZ.CLEAN' THEN
    DROP TEMPORARY TABLE IF EXISTS t_zmpo_select;
    LEAVE body;
  END IF;
  IF p_action IN ('ZM.ZAOF.2.ZMDD', 'ZM.OF.2.ZM') THEN
    SELECT rodzaj, status INTO v_wersja, v_status FROM @AUTH@.zmng WHERE GUID = IFNULL(p_guid, '') ORDER BY idn LIMIT 1;
    IF IFNULL(v_wersja, 0) <> 87 THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Operacja dostępna tylko dla ofert.';
    END IF;
    IF p_action = 'ZM.ZAOF.2.ZMDD' THEN
      IF IFNULL(p_params, '') NOT REGEXP '^idnmagazyn=[0-9]{1,9}&magazynwys=[0-9]{1,9}&$'
         OR SUBSTRING_INDEX(SUBSTRING_INDEX(p_params, '&', 1), '=', -1) <> SUBSTRING_INDEX(SUBSTRING_INDEX(p_params, '&', 2), '=', -1) THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'C_Zelto_CloneTools: niepoprawny magazyn.';
      END IF;
      CALL _zm_clone_order(p_guid, 28, NULL, 0, IFNULL(p3, ''),
                           CAST(SUBSTRING_INDEX(SUBSTRING_INDEX(p_params, '&', 1), '=', -1) AS SIGNED), 0, v_new);
    ELSE
      IF IFNULL(p_params, '') NOT IN ('Rodzaj=27', 'Rodzaj=52') OR IFNULL(p6, '') NOT REGEXP '^[0-9]{1,9}$' OR p6 = '0' THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'C_Zelto_CloneTools: niepoprawny rodzaj zamówienia lub magazyn.';
      END IF;
      IF _sys_right_level('ZM_TWORZ_ZAM_Z_OFERTY') <= 0 THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie masz uprawnień do tworzenia zamówienia z oferty.\r\nMiejsce uprawnienia:\r\n"ZM_TWORZ_ZAM_Z_OFERTY"';
      END IF;
      IF v_status IN (2, 4, 8) THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Oferta jest już zrealizowana, anulowana albo zamknięta.';
      END IF;
      CALL _zm_clone_order(p_guid, CAST(SUBSTRING(p_params, 8) AS SIGNED), NULL, 0, '', CAST(p6 AS SIGNED), 1, v_new);
    END IF;
    SELECT IFNULL(v_new, '') AS GUID, IFNULL((SELECT nrzamw FROM @AUTH@.zmng WHERE GUID = v_new LIMIT 1), '') AS nrzamw,
           IF(v_new IS NULL, 'Oferta nie ma pozycji do skopiowania.',
              CONCAT('Utworzono zamówienie ', (SELECT nrzamw FROM @AUTH@.zmng WHERE GUID = v_new LIMIT 1), '.')) AS MSG;
    LEAVE body;
  END IF;
  IF IFNULL(p_params, '') NOT REGEXP '^Rodzaj=-?[0-9]{1,4}$' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'C_Zelto_CloneTools: niepoprawny rodzaj zamówienia.';
  END IF;
  SET v_kind = CAST(SUBSTRING(p_params, 8) AS SIGNED);
  IF p_action = 'ZM.2.ZM.SELECT.POZ.PREPARE' THEN
    SELECT wersja, ugrpGUID INTO v_wersja, v_ugrp FROM @AUTH@.zmng WHERE GUID = IFNULL(p_guid, '') ORDER BY idn LIMIT 1;
    IF v_wersja IS NULL OR _zmng_widoczne(v_ugrp) = 0 THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie ma takiego zamówienia albo nie masz do niego dostępu.';
    END IF;
    DROP TEMPORARY TABLE IF EXISTS t_zmpo_select;
    CREATE TEMPORARY TABLE t_zmpo_select (
      guid VARCHAR(38) NOT NULL PRIMARY KEY,
      checked INT NOT NULL DEFAULT 0,
      idnNG VARCHAR(38) NOT NULL DEFAULT '',
      idntowr VARCHAR(38) NOT NULL DEFAULT '',
      towrsymb VARCHAR(38) NOT NULL DEFAULT '',
      towrnazwa VARCHAR(150) NOT NULL DEFAULT '',
      idnmagazyn INT NOT NULL DEFAULT 0,
      ilosc_pierwotna DECIMAL(19,4) NOT NULL DEFAULT 0,
      Wygenerowano DECIMAL(19,4) NOT NULL DEFAULT 0,
      terminrealizacji DATE NULL,
      ilosc DECIMAL(19,4) NOT NULL DEFAULT 0,
      katcol5 VARCHAR(50) NOT NULL DEFAULT '',
      katcol6 VARCHAR(50) NOT NULL DEFAULT '',
      katcol7 VARCHAR(50) NOT NULL DEFAULT '',
      katcol8 VARCHAR(50) NOT NULL DEFAULT '',
      katcol9 VARCHAR(50) NOT NULL DEFAULT '',
      info VARCHAR(100) NOT NULL DEFAULT '',
      info2 VARCHAR(250) NOT NULL DEFAULT '',
      lp INT NOT NULL DEFAULT 0
    ) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;
    INSERT INTO t_zmpo_select (guid, checked, idnNG, idntowr, towrsymb, towrnazwa, idnmagazyn, ilosc_pierwotna,
                               Wygenerowano, terminrealizacji, ilosc, katcol5, katcol6, katcol7, katcol8, katcol9,
                               info, info2, lp)
      SELECT p.GUID, IF(g.GUID IS NULL, 2, 0), p.idnng, p.idntowr, LEFT(p.towrsymb, 38), LEFT(p.towrnazwa, 150),
             p.idnmagazyn, IFNULL(p.ilosc_pierwotna, p.ilosc),
             IFNULL((SELECT SUM(c.ilosc) FROM @AUTH@.zmpo c WHERE c.klon_zrodlo = p.GUID), 0),
             p.terminrealizacji, p.ilosc,
             LEFT(IFNULL((SELECT k.valuex FROM @AUTH@.katcols k WHERE k.typ = 1 AND k.colnr = 1 AND k.klucz = g.katcol0 LIMIT 1), ''), 50),
             LEFT(IFNULL((SELECT k.valuex FROM @AUTH@.katcols k WHERE k.typ = 1 AND k.colnr = 2 AND k.klucz = g.katcol1 LIMIT 1), ''), 50),
             LEFT(IFNULL((SELECT k.valuex FROM @AUTH@.katcols k WHERE k.typ = 1 AND k.colnr = 3 AND k.klucz = g.katcol2 LIMIT 1), ''), 50),
             LEFT(IFNULL((SELECT k.valuex FROM @AUTH@.katcols k WHERE k.typ = 1 AND k.colnr = 4 AND k.klucz = g.katcol3 LIMIT 1), ''), 50),
             LEFT(IFNULL((SELECT k.valuex FROM @AUTH@.katcols k WHERE k.typ = 1 AND k.colnr = 5 AND k.klucz = g.katcol4 LIMIT 1), ''), 50),
             LEFT(p.info, 100), p.info2, p.lp
        FROM @AUTH@.zmpo p
        LEFT JOIN @AUTH@.TowrNg g ON g.GUID = p.idntowr AND g.deleted = 0
       WHERE p.idnng = p_guid AND p.wersja = v_wersja
       ORDER BY p.lp, p.idn;
    LEAVE body;
  END IF;
  IF p_action = 'ZM.2.ZM' AND IFNULL(p_date, '') <> '' THEN
    IF p_date NOT REGEXP '^[0-9]{4}-[0-9]{2}-[0-9]{2}$' THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nieprawidłowy termin realizacji zamówienia.';
    END IF;
    BEGIN
      DECLARE CONTINUE HANDLER FOR SQLEXCEPTION SET v_date = NULL;
      SET v_date = STR_TO_DATE(p_date, '%Y-%m-%d');
    END;
    IF v_date IS NULL THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nieprawidłowy termin realizacji zamówienia.';
    END IF;
  END IF;
  IF p_action = 'ZM.2.ZM' THEN
    CALL _zm_clone_order(p_guid, v_kind, v_date, 0, '', 0, 0, v_new);
    SELECT IFNULL(v_new, '') AS GUID, IFNULL((SELECT nrzamw FROM @AUTH@.zmng WHERE GUID = v_new LIMIT 1), '') AS nrzamw,
           IF(v_new IS NULL, 'Zamówienie nie ma pozycji do skopiowania.',
              CONCAT('Utworzono zamówienie ', (SELECT nrzamw FROM @AUTH@.zmng WHERE GUID = v_new LIMIT 1), '.')) AS MSG;
    LEAVE body;
  END IF;
  -- APPLY: the ticked rows copied; the table is gone afterwards whatever happened.
  BEGIN
    DECLARE EXIT HANDLER FOR SQLEXCEPTION
    BEGIN
      DROP TEMPORARY TABLE IF EXISTS t_zmpo_select;
      RESIGNAL;
    END;
    CALL _zm_clone_order(p_guid, v_kind, NULL, 1, '', 0, 0, v_new);
  END;
  DROP TEMPORARY TABLE IF EXISTS t_zmpo_select;
  SELECT IF(v_new IS NULL, 'Nie zaznaczono żadnej pozycji do klonowania.',
            CONCAT('Utworzono zamówienie ', (SELECT nrzamw FROM @AUTH@.zmng WHERE GUID = v_new LIMIT 1), '.')) AS MSG;
END
