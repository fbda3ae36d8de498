CREATE OR REPLACE PROCEDURE zelto_towr_tool(IN p_action VARCHAR(50), IN p1 VARCHAR(255), IN p2 VARCHAR(255),
                                            IN p3 VARCHAR(255), IN p4 VARCHAR(255), IN p5 VARCHAR(255))
  MODIFIES SQL DATA SQL SECURITY INVOKER
  -- The card calculation of the goods card being edited, over the session
  -- table t_calc_edit_towrNg (idn, nazwa_kolumny, wartosc, rodzaj):
  --   'Edit_Calc.Init' (p1 the card's GUID): makes the table anew with the
  --     inputs (rodzaj 0) cenazkpnet, akcyza and narzut_min, holding the
  --     stored card's values (0 for a card not saved yet), and the result
  --     (rodzaj 1) cena_minimalna; the program then writes the card's
  --     current inputs into it;
  --   'Edit_Calc.Calc': the minimum sales price = (net purchase price +
  --     excise) x (1 + minimum mark-up / 100), rounded to the grosz, halves
  --     away from zero; an input left Null counts as 0;
  --   'Edit_Calc.End': drops the table.
  -- The table lives in the caller's session only; nothing else is written.
  -- 'BARCODE_CREATE' (p1 the card's GUID): answers one row, kod_kreskowy, a
  --   new in-store EAN-13 ("29", the card's idn in ten digits, or the next
  --   free number, and the check digit) that no card's barcodes hold yet;
  --   nothing is written (the card stores it when it is saved).
  -- 'MASS_ASSIGN' (p1 the column, p2 the value): writes the value into that
  --   column of every card listed by GUID in the session table t_towr, in
  --   one statement; the column is one of klasarabatowa, treenode,
  --   dostawcaGUID, promocja_status and katcol0..katcol4 (numbers for the
  --   integer columns), anything else is refused. Answers one row: ile, the
  --   number of cards the table names. Needs level 1 of
  --   "Oper_masowe_na_kart_towar".
  -- 'MIN_STOCK_ASSIGN' (p1 the warehouse, p2 the minimum): the minimum
  --   stock of that warehouse for every card in t_towr, a stock row added
  --   where it has none; the same answer and right.
  -- 'PKWIU_ASSIGN' (p1 the number): the PKWiU number of every card in
  --   t_towr, trimmed, at most 15 characters (a longer one is refused);
  --   the same answer. Needs level 3 of "towrng|poziom" (editing cards).
BEGIN
  DECLARE v_zakup, v_akcyza, v_narzut DOUBLE DEFAULT 0;
  DECLARE v_idn BIGINT DEFAULT 0;
  DECLARE v_code VARCHAR(13);
  DECLARE v_col VARCHAR(64);
  DECLARE v_ile INT DEFAULT 0;
  IF p_action = 'Edit_Calc.Init' THEN
    DROP TEMPORARY TABLE IF EXISTS t_calc_edit_towrNg;
    CREATE TEMPORARY TABLE t_calc_edit_towrNg (
      idn INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
      nazwa_kolumny VARCHAR(64) NOT NULL,
      wartosc DOUBLE NULL,
      rodzaj INT NOT NULL DEFAULT 0
    ) ENGINE=MEMORY;
    SELECT cenazkpnet, akcyza, narzut_min INTO v_zakup, v_akcyza, v_narzut FROM TowrNg WHERE GUID = p1 LIMIT 1;
    INSERT INTO t_calc_edit_towrNg (nazwa_kolumny, wartosc, rodzaj)
    VALUES ('cenazkpnet', v_zakup, 0), ('akcyza', v_akcyza, 0), ('narzut_min', v_narzut, 0),
           ('cena_minimalna', NULL, 1);
  ELSEIF p_action = 'Edit_Calc.Calc' THEN
    SELECT IFNULL(MAX(IF(nazwa_kolumny = 'cenazkpnet', wartosc, NULL)), 0),
           IFNULL(MAX(IF(nazwa_kolumny = 'akcyza', wartosc, NULL)), 0),
           IFNULL(MAX(IF(nazwa_kolumny = 'narzut_min', wartosc, NULL)), 0)
      INTO v_zakup, v_akcyza, v_narzut
      FROM t_calc_edit_towrNg WHERE rodzaj = 0;
    UPDATE t_calc_edit_towrNg SET wartosc = _rnd2((v_zakup + v_akcyza) * (1 + v_narzut / 100))
     WHERE rodzaj = 1 AND nazwa_kolumny = 'cena_minimalna';
  ELSEIF p_action = 'Edit_Calc.End' THEN
    DROP TEMPORARY TABLE IF EXISTS t_calc_edit_towrNg;
  END IF;
  -- The further actions.
  IF p_action = 'BARCODE_CREATE' THEN
    SET v_idn = NULL;
    SELECT idn INTO v_idn FROM TowrNg WHERE GUID = p1 LIMIT 1;
  END IF;
  IF p_action IN ('Edit_Calc.Init', 'Edit_Calc.Calc', 'Edit_Calc.End') THEN
    DO 0;
  ELSEIF p_action = 'BARCODE_CREATE' AND v_idn IS NULL THEN
    -- A card not saved yet has no code.
    SELECT '' AS kod_kreskowy;
  ELSEIF p_action = 'BARCODE_CREATE' THEN
    -- A proposal only: nothing is written and nothing held, so two stations
    -- asking at once (on one server or on two nodes of a cluster) read the
    -- same cards and differ only by their own cards' numbers.
    SET v_code = _towr_ean13(CONCAT('29', LPAD(v_idn MOD 10000000000, 10, '0')));
    WHILE EXISTS (SELECT 1 FROM TowrNg WHERE kod_kreskowy = v_code)
       OR EXISTS (SELECT 1 FROM TowrNg WHERE kod_kreskowy1 = v_code)
       OR EXISTS (SELECT 1 FROM TowrNg WHERE kod_kreskowy2 = v_code) DO
      SET v_idn = (v_idn + 1) MOD 10000000000;
      SET v_code = _towr_ean13(CONCAT('29', LPAD(v_idn, 10, '0')));
    END WHILE;
    SELECT v_code AS kod_kreskowy;
  ELSEIF p_action = 'PKWIU_ASSIGN' THEN
    CALL _sys_check_right('towrng|poziom', 3);
    SET p1 = TRIM(IFNULL(p1, ''));
    IF CHAR_LENGTH(p1) > 15 THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Numer PKWiU może mieć najwyżej 15 znaków.';
    END IF;
    UPDATE TowrNg T JOIN t_towr K ON K.GUID = T.GUID SET T.pkwiu = p1;
    SELECT COUNT(*) AS ile FROM t_towr K JOIN TowrNg T ON T.GUID = K.GUID;
  ELSEIF p_action IN ('MASS_ASSIGN', 'MIN_STOCK_ASSIGN') THEN
    CALL _sys_check_right('Oper_masowe_na_kart_towar', 1);
    SELECT COUNT(*) INTO v_ile FROM t_towr K JOIN TowrNg T ON T.GUID = K.GUID;
    IF p_action = 'MIN_STOCK_ASSIGN' THEN
      IF IFNULL(p1, '') NOT REGEXP '^[0-9]+$' OR IFNULL(p2, '') NOT REGEXP '^-?[0-9]+([.][0-9]+)?$' THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Niepoprawny magazyn lub stan minimalny.';
      END IF;
      INSERT INTO TowrPo (IdnTowr, Magazyn, stan_minimalny)
      SELECT T.GUID, CAST(p1 AS UNSIGNED), CAST(p2 AS DOUBLE)
        FROM t_towr K JOIN TowrNg T ON T.GUID = K.GUID
      ON DUPLICATE KEY UPDATE stan_minimalny = VALUES(stan_minimalny);
    ELSE
      -- The column's name comes from this list only.
      SET v_col = CASE LOWER(IFNULL(p1, ''))
        WHEN 'klasarabatowa' THEN 'klasarabatowa' WHEN 'treenode' THEN 'treenode'
        WHEN 'dostawcaguid' THEN 'dostawcaGUID' WHEN 'promocja_status' THEN 'promocja_status'
        WHEN 'katcol0' THEN 'katcol0' WHEN 'katcol1' THEN 'katcol1' WHEN 'katcol2' THEN 'katcol2'
        WHEN 'katcol3' THEN 'katcol3' WHEN 'katcol4' THEN 'katcol4' ELSE NULL END;
      IF v_col IS NULL THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Tej kolumny nie można zmieniać zbiorczo.';
      END IF;
      IF v_col NOT IN ('treenode', 'dostawcaGUID') AND IFNULL(p2, '') NOT REGEXP '^-?[0-9]+$' THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Wartość tej kolumny musi być liczbą całkowitą.';
      END IF;
      SET @_zelto_towr_mass_value = IFNULL(p2, '');
      SET @_zelto_towr_mass_sql = CONCAT('UPDATE TowrNg T JOIN t_towr K ON K.GUID = T.GUID SET T.`', v_col,
                                         '` = ?');
      PREPARE _zelto_towr_mass FROM @_zelto_towr_mass_sql;
      EXECUTE _zelto_towr_mass USING @_zelto_towr_mass_value;
      DEALLOCATE PREPARE _zelto_towr_mass;
      SET @_zelto_towr_mass_value = NULL, @_zelto_towr_mass_sql = NULL;
    END IF;
    SELECT v_ile AS ile;
  ELSE
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'zelto_towr_tool: nieznana operacja.';
  END IF;
END
