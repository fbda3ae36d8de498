CREATE OR REPLACE PROCEDURE erp_cechy_links_do(
  p_action VARCHAR(50), p_tables VARCHAR(250), p_nazwa VARCHAR(100), p_text1 VARCHAR(250), p_text2 VARCHAR(250),
  p_flag VARCHAR(10))
  MODIFIES SQL DATA SQL SECURITY INVOKER
  -- Feature classes and the tables they apply to:
  --  'CREATE': a new class named p_nazwa for the tables p_tables (each name
  --    followed by ";"); answers one row, IDN the new class's number.
  --  'select.cechy.ofert.kontrahenta': the offers of the counterparty
  --    p_tables (guid_oferty, nazwa, symbol, cena and one column "cecha<n>"
  --    per feature n of the classes whose tables name "oferty"), and the
  --    session's table t_baza_cech (idn_cechy, nazwa_cechy,
  --    typ_edycji_danych: the class's EditValue) of those features. The
  --    feature columns stay empty until features are linked to offers.
  -- The feature links of one object (p_tables the object's key, p_nazwa its
  -- table), edited in the session's table t_e_erp_cechy_links:
  --  'edycja.prepare.t_e_erp_cechy_links' fills the table with one row per
  --    feature of the classes whose tables name p_nazwa, with the object's
  --    links (Checked 1) and the class's settings;
  --  'edycja.post.t_e_erp_cechy_links' settles the rows the dialog changed:
  --    a one-choice class keeps the one feature newly marked 2 (or none when
  --    the marked row was the chosen one), a required feature stays chosen,
  --    a value is kept only for a class that takes values; then every row's
  --    image, GUI_Status and GUI_Msg are computed again;
  --  'edycja.postcheck.t_e_erp_cechy_links' answers one row, GUI_Status: 2
  --    when a one-choice class has not exactly one feature or a number value
  --    is not a number, 1 when a class has no feature chosen, else 0;
  --  'edycja.apply.t_e_erp_cechy_links' writes the chosen rows into
  --    erp_cechy_links and removes the object's links of the features left
  --    unchosen, in one transaction; refused while the check answers 2. For
  --    counterparties it needs level 4 of "kontrah|poziom".
  -- p_text2 and p_flag are not used. Only a connection with a logged
  -- program session may call it.
proc: BEGIN
  DECLARE v_columns MEDIUMTEXT DEFAULT NULL;
  DECLARE v_concat_len BIGINT UNSIGNED DEFAULT @@session.group_concat_max_len;
  IF _sys_session_person() IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak zalogowanej sesji programu na tym połączeniu.';
  END IF;
  IF p_action = 'CREATE' THEN
    SET p_nazwa = TRIM(IFNULL(p_nazwa, ''));
    IF p_nazwa = '' THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie podano nazwy klasy!';
    END IF;
    INSERT INTO erp_cechy_def (nazwa, kontekst_tabel) VALUES (p_nazwa, IFNULL(p_tables, ''));
    SELECT LAST_INSERT_ID() AS IDN;
  ELSEIF p_action = 'select.cechy.ofert.kontrahenta' THEN
    DROP TEMPORARY TABLE IF EXISTS t_baza_cech;
    CREATE TEMPORARY TABLE t_baza_cech (
      idn_cechy INT NOT NULL PRIMARY KEY,
      nazwa_cechy VARCHAR(250) NOT NULL DEFAULT '',
      typ_edycji_danych INT NOT NULL DEFAULT 0
    ) ENGINE=MEMORY DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;
    INSERT INTO t_baza_cech (idn_cechy, nazwa_cechy, typ_edycji_danych)
      SELECT c.idn, c.opis, d.EditValue FROM erp_cechy c JOIN erp_cechy_def d ON d.idn = c.IdnCechyDef
       WHERE CONCAT(';', d.kontekst_tabel) LIKE '%;oferty;%';
    -- The columns are named by the features' numbers alone (integers), so
    -- no text of a definition reaches the statement.
    SET SESSION group_concat_max_len = 4194304;
    SELECT GROUP_CONCAT(CONCAT(', CAST(NULL AS CHAR(250)) AS `cecha', idn_cechy, '`') ORDER BY idn_cechy SEPARATOR '')
      INTO v_columns FROM t_baza_cech;
    SET SESSION group_concat_max_len = v_concat_len;
    SET @_erp_cechy_ofert_sql = CONCAT('SELECT o.GUID AS guid_oferty, o.Nazwa AS nazwa, o.Symbol AS symbol, o.cena',
                                       IFNULL(v_columns, ''),
                                       ' FROM oferty o WHERE o.kontrGUID = ? ORDER BY o.Symbol, o.idn');
    SET @_erp_cechy_ofert_guid = p_tables;
    PREPARE _erp_cechy_ofert FROM @_erp_cechy_ofert_sql;
    EXECUTE _erp_cechy_ofert USING @_erp_cechy_ofert_guid;
    DEALLOCATE PREPARE _erp_cechy_ofert;
  ELSEIF p_action = 'edycja.prepare.t_e_erp_cechy_links' THEN
    DROP TEMPORARY TABLE IF EXISTS t_e_erp_cechy_links;
    CREATE TEMPORARY TABLE t_e_erp_cechy_links (
      Cecha_IDN INT NOT NULL PRIMARY KEY,
      IdnCechyDef INT NOT NULL DEFAULT 0,
      def_Nazwa VARCHAR(200) NOT NULL DEFAULT '',
      def_radio_button INT NOT NULL DEFAULT 0,
      def_EditValue INT NOT NULL DEFAULT 0,
      def_priorytet INT NOT NULL DEFAULT 0,
      ma_DataOd INT NOT NULL DEFAULT 0,
      ma_DataDo INT NOT NULL DEFAULT 0,
      tekst_DataOd VARCHAR(50) NOT NULL DEFAULT '',
      tekst_DataDo VARCHAR(50) NOT NULL DEFAULT '',
      cecha_opis VARCHAR(255) NOT NULL DEFAULT '',
      cecha_priorytet INT NOT NULL DEFAULT 0,
      cecha_wymagane INT NOT NULL DEFAULT 0,
      Checked INT NOT NULL DEFAULT 0,
      IDN INT NOT NULL DEFAULT 0,
      objGUID VARCHAR(38) NOT NULL DEFAULT '',
      objTable VARCHAR(100) NOT NULL DEFAULT '',
      `Value` VARCHAR(100) NOT NULL DEFAULT '',
      Opis VARCHAR(20) NOT NULL DEFAULT '',
      DataOd DATE NULL,
      DataDo DATE NULL,
      UGrpGUID VARCHAR(38) NOT NULL DEFAULT '',
      fixed INT NOT NULL DEFAULT 0,
      GUI_Status INT NOT NULL DEFAULT 0,
      GUI_Msg VARCHAR(250) NOT NULL DEFAULT '',
      ImgChecked INT NOT NULL DEFAULT 0,
      -- The choice as the last post left it: a row marked 2 was chosen
      -- when this is 0 and unchosen when it is 1.
      Checked_prev INT NOT NULL DEFAULT 0
    ) ENGINE=MEMORY DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;
    INSERT INTO t_e_erp_cechy_links (Cecha_IDN, IdnCechyDef, def_Nazwa, def_radio_button, def_EditValue,
                                     def_priorytet, ma_DataOd, ma_DataDo, tekst_DataOd, tekst_DataDo, cecha_opis,
                                     cecha_priorytet, cecha_wymagane, Checked, IDN, objGUID, objTable, `Value`,
                                     Opis, DataOd, DataDo, UGrpGUID, fixed, Checked_prev)
    SELECT c.idn, d.idn, LEFT(d.nazwa, 200), d.radio_button, d.EditValue, d.idn, d.ma_DataOd, d.ma_DataDo,
           d.tekst_DataOd, d.tekst_DataDo, LEFT(c.opis, 255), c.priorytet, c.wymagane,
           IF(l.IDN IS NULL, 0, 1), IFNULL(l.IDN, 0), LEFT(IFNULL(p_tables, ''), 38), LEFT(IFNULL(p_nazwa, ''), 100),
           IFNULL(l.`Value`, ''), IFNULL(l.Opis, ''), l.DataOd, l.DataDo, IFNULL(l.UGrpGUID, ''),
           IFNULL(l.fixed, 0), IF(l.IDN IS NULL, 0, 1)
      FROM erp_cechy c
      JOIN erp_cechy_def d ON d.idn = c.IdnCechyDef
      LEFT JOIN erp_cechy_links l ON l.IdnCechy = c.idn AND l.objGUID = p_tables AND l.objTable = p_nazwa
     WHERE IFNULL(p_nazwa, '') <> ''
       AND LOCATE(CONCAT(';', p_nazwa, ';'), CONCAT(';', d.kontekst_tabel, IF(RIGHT(d.kontekst_tabel, 1) = ';', '', ';'))) > 0;
    -- A required feature is chosen from the start.
    UPDATE t_e_erp_cechy_links SET Checked = 1 WHERE cecha_wymagane = 1;
    CALL _erp_cechy_links_settle();
  ELSEIF p_action = 'edycja.post.t_e_erp_cechy_links' THEN
    CALL _erp_cechy_links_settle();
  ELSEIF p_action = 'edycja.postcheck.t_e_erp_cechy_links' THEN
    SELECT IFNULL(MAX(GUI_Status), 0) AS GUI_Status FROM t_e_erp_cechy_links;
  ELSEIF p_action = 'edycja.apply.t_e_erp_cechy_links' THEN
    IF p_nazwa = 'kontrah' THEN
      CALL _sys_check_right('kontrah|poziom', 4);
    END IF;
    IF EXISTS (SELECT 1 FROM t_e_erp_cechy_links WHERE objGUID <> IFNULL(p_tables, '') OR objTable <> IFNULL(p_nazwa, '')) THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Edycja cech dotyczy innego obiektu.';
    END IF;
    CALL _erp_cechy_links_settle();
    IF EXISTS (SELECT 1 FROM t_e_erp_cechy_links WHERE GUI_Status = 2) THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Należy wypełnic wszystkie pola wyboru (wybrać jedną i tylko jedną z możliwych opcji)!';
    END IF;
    BEGIN
      DECLARE EXIT HANDLER FOR SQLEXCEPTION
      BEGIN
        IF @_erp_cechy_own THEN
          ROLLBACK;
        END IF;
        RESIGNAL;
      END;
      SET @_erp_cechy_own = (@@in_transaction = 0);
      IF @_erp_cechy_own THEN
        START TRANSACTION;
      END IF;
      -- Only the features of this edit, of this object.
      DELETE l FROM erp_cechy_links l JOIN t_e_erp_cechy_links e ON e.Cecha_IDN = l.IdnCechy
       WHERE l.objGUID = p_tables AND l.objTable = p_nazwa AND e.Checked = 0;
      INSERT INTO erp_cechy_links (IdnCechy, objTable, objGUID, `Value`, Opis, DataOd, DataDo, UGrpGUID, fixed)
      SELECT e.Cecha_IDN, p_nazwa, p_tables, IF(e.def_EditValue > 0, e.`Value`, ''), e.Opis,
             IF(e.ma_DataOd <> 0, e.DataOd, NULL), IF(e.ma_DataDo <> 0, e.DataDo, NULL), e.UGrpGUID, e.fixed
        FROM t_e_erp_cechy_links e WHERE e.Checked <> 0
      ON DUPLICATE KEY UPDATE `Value` = VALUES(`Value`), Opis = VALUES(Opis), DataOd = VALUES(DataOd),
                              DataDo = VALUES(DataDo), UGrpGUID = VALUES(UGrpGUID), fixed = VALUES(fixed);
      IF @_erp_cechy_own THEN
        COMMIT;
      END IF;
      SET @_erp_cechy_own = NULL;
    END;
  ELSE
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nieznana akcja procedury erp_cechy_links_do.';
  END IF;
END
