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
  -- p_text1, p_text2 and p_flag are not used. Only a connection with a
  -- logged program session may call it.
BEGIN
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
  ELSE
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nieznana akcja procedury erp_cechy_links_do.';
  END IF;
END
