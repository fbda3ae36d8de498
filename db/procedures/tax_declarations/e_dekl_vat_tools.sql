CREATE OR REPLACE PROCEDURE e_dekl_vat_tools(IN p_action VARCHAR(60), IN p_rok VARCHAR(10), IN p_miesiac VARCHAR(10),
                                             IN p_guid VARCHAR(38), INOUT p_content LONGTEXT CHARACTER SET utf8mb4,
                                             IN p_x VARCHAR(20), IN p_y VARCHAR(20))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The VAT declarations of the server:
  --  'jpkv7.data.insert' (p_x the purpose 1 first filing or 2 correction,
  --    p_y the settlement 1 monthly or 2 quarterly, p_content a
  --    correction's reason): makes the JPK_V7 declaration p_guid of the
  --    month, on the form of its period, with the firm's tax office and
  --    e-mail; a second first filing of a period is refused;
  --  'jpkv7.xml.create.<version>' (p_x the e-document idn): the JPK_V7 file
  --    (_jpkv7_xml; its schema version follows the period, whatever the
  --    version in the key), stored as the generated version and returned in
  --    p_content;
  --  'jpkv7.data.calc.<version>' (202010, 202201): the declaration part of
  --    the declaration p_guid as its file states it (_jpkv7_xml over the
  --    period's documents and the cells the user stated), stored in its
  --    positions P_10 .. P_62; a file without a declaration part (a
  --    quarter's first two months) leaves them 0;
  --  'jpkv7.report.1' / 'jpkv7.report.2': the records of the declaration
  --    p_guid's month as its file states them, sales in the session's
  --    t_vat_s, purchases in t_vat_z (the register views read them);
  --  'vat7.data.insert', 'vat7.xml.create[.<version>]': refused, the
  --    VAT-7 return being replaced by JPK_V7 from October 2020.
  -- Whole or absent (its own transaction, or a savepoint in the caller's).
BEGIN
  DECLARE v_own INT DEFAULT @@in_transaction = 0;
  DECLARE v_started INT DEFAULT 0;
  DECLARE v_rok INT DEFAULT CAST(NULLIF(p_rok, '') AS SIGNED);
  DECLARE v_mies INT DEFAULT CAST(NULLIF(p_miesiac, '') AS SIGNED);
  DECLARE v_cel INT DEFAULT IFNULL(CAST(NULLIF(p_x, '') AS SIGNED), 1);
  DECLARE v_kind INT DEFAULT IFNULL(CAST(NULLIF(p_y, '') AS SIGNED), 1);
  DECLARE v_def INT DEFAULT 0;
  DECLARE v_xml LONGTEXT CHARACTER SET utf8mb4;
  DECLARE v_src VARCHAR(60);
  DECLARE v_file VARCHAR(120);
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF v_started AND v_own THEN
      ROLLBACK;
    ELSEIF v_started THEN
      ROLLBACK TO SAVEPOINT e_dekl_vat_sp;
    END IF;
    RESIGNAL;
  END;
  IF _sys_program_account() AND _sys_session_person() IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak zalogowanej sesji programu.';
  END IF;

  IF p_action = 'jpkv7.data.insert' THEN
    IF IFNULL(p_guid, '') = '' OR v_rok NOT BETWEEN 2020 AND 2100 OR v_mies NOT BETWEEN 1 AND 12
       OR v_cel NOT IN (1, 2) OR v_kind NOT IN (1, 2) THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Niepoprawny okres, cel lub rodzaj deklaracji.';
    END IF;
    IF v_own THEN START TRANSACTION; ELSE SAVEPOINT e_dekl_vat_sp; END IF;
    SET v_started = 1;
    -- A second first filing of one period: also the one of another station
    -- saving at this moment, which the table's key of first filings holds.
    IF v_cel = 1 AND EXISTS (SELECT 1 FROM @AUTH@.zelto_dekl_jpkv7 WHERE rok = v_rok AND miesiac = v_mies
                                AND CelZlozenia = 1 AND deleted = 0) THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Deklaracja za wskazany okres już istnieje';
    END IF;
    SELECT owner_doc_id INTO v_def FROM @AUTH@.e_doc_def
     WHERE doc_type = IF(v_kind = 2, 'JPKV7K', 'JPKV7M') AND DateFrom <= MAKEDATE(v_rok, 1) + INTERVAL (v_mies - 1) MONTH
     ORDER BY DateFrom DESC LIMIT 1;
    BEGIN
      DECLARE EXIT HANDLER FOR 1062
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Deklaracja za wskazany okres już istnieje';
    INSERT INTO @AUTH@.zelto_dekl_jpkv7 (GUID, rok, miesiac, RodzajDekl, CelZlozenia, LastUpdate, e_Doc_Def_ID,
                                        przyczyna_ORD_ZU, US_GUID, data_wypelnienia, email)
    VALUES (p_guid, v_rok, v_mies, v_kind, v_cel, _sys_now(), IFNULL(v_def, 0),
            IF(v_cel = 2, LEFT(TRIM(IFNULL(p_content, '')), 240), ''), _e_doc_firm('US_GUID'), DATE(_sys_now()),
            LEFT(_e_doc_firm('Email'), 100));
    END;
    IF v_own THEN COMMIT; END IF;

  ELSEIF p_action LIKE 'jpkv7.xml.create%' THEN
    CALL _jpkv7_xml(p_guid, v_xml, v_def, v_src, v_file);
    DROP TEMPORARY TABLE IF EXISTS t_jpkv7_rows;
    IF v_own THEN START TRANSACTION; ELSE SAVEPOINT e_dekl_vat_sp; END IF;
    SET v_started = 1;
    CALL _e_doc_store_oryg(IFNULL(CAST(NULLIF(p_x, '') AS SIGNED), 0), p_guid, 'zelto_dekl_jpkv7', v_src, v_file,
                           IFNULL(v_def, 0), v_xml);
    IF v_own THEN COMMIT; END IF;
    SET p_content = v_xml;

  ELSEIF p_action IN ('jpkv7.data.calc.202010', 'jpkv7.data.calc.202201') THEN
    CALL _jpkv7_xml(p_guid, v_xml, v_def, v_src, v_file);
    DROP TEMPORARY TABLE IF EXISTS t_jpkv7_rows;
    SET v_xml = IF(LOCATE('<tns:PozycjeSzczegolowe>', v_xml) > 0,
                   SUBSTRING_INDEX(SUBSTRING_INDEX(v_xml, '</tns:PozycjeSzczegolowe>', 1), '<tns:PozycjeSzczegolowe>', -1),
                   '');
    SET v_xml = CONCAT('<p>', v_xml, '</p>');
    IF v_own THEN START TRANSACTION; ELSE SAVEPOINT e_dekl_vat_sp; END IF;
    SET v_started = 1;
    UPDATE @AUTH@.zelto_dekl_jpkv7
       SET P_10 = _jpkv7_pos(v_xml, 'P_10'), P_11 = _jpkv7_pos(v_xml, 'P_11'), P_12 = _jpkv7_pos(v_xml, 'P_12'),
           P_13 = _jpkv7_pos(v_xml, 'P_13'), P_14 = _jpkv7_pos(v_xml, 'P_14'), P_15 = _jpkv7_pos(v_xml, 'P_15'),
           P_16 = _jpkv7_pos(v_xml, 'P_16'), P_17 = _jpkv7_pos(v_xml, 'P_17'), P_18 = _jpkv7_pos(v_xml, 'P_18'),
           P_19 = _jpkv7_pos(v_xml, 'P_19'), P_20 = _jpkv7_pos(v_xml, 'P_20'), P_21 = _jpkv7_pos(v_xml, 'P_21'),
           P_22 = _jpkv7_pos(v_xml, 'P_22'), P_23 = _jpkv7_pos(v_xml, 'P_23'), P_24 = _jpkv7_pos(v_xml, 'P_24'),
           P_25 = _jpkv7_pos(v_xml, 'P_25'), P_26 = _jpkv7_pos(v_xml, 'P_26'), P_27 = _jpkv7_pos(v_xml, 'P_27'),
           P_28 = _jpkv7_pos(v_xml, 'P_28'), P_29 = _jpkv7_pos(v_xml, 'P_29'), P_30 = _jpkv7_pos(v_xml, 'P_30'),
           P_31 = _jpkv7_pos(v_xml, 'P_31'), P_32 = _jpkv7_pos(v_xml, 'P_32'), P_33 = _jpkv7_pos(v_xml, 'P_33'),
           P_34 = _jpkv7_pos(v_xml, 'P_34'), P_35 = _jpkv7_pos(v_xml, 'P_35'), P_36 = _jpkv7_pos(v_xml, 'P_36'),
           P_37 = _jpkv7_pos(v_xml, 'P_37'), P_38 = _jpkv7_pos(v_xml, 'P_38'), P_40 = _jpkv7_pos(v_xml, 'P_40'),
           P_41 = _jpkv7_pos(v_xml, 'P_41'), P_42 = _jpkv7_pos(v_xml, 'P_42'), P_43 = _jpkv7_pos(v_xml, 'P_43'),
           P_44 = _jpkv7_pos(v_xml, 'P_44'), P_45 = _jpkv7_pos(v_xml, 'P_45'), P_46 = _jpkv7_pos(v_xml, 'P_46'),
           P_47 = _jpkv7_pos(v_xml, 'P_47'), P_48 = _jpkv7_pos(v_xml, 'P_48'), P_51 = _jpkv7_pos(v_xml, 'P_51'),
           P_53 = _jpkv7_pos(v_xml, 'P_53'), P_62 = _jpkv7_pos(v_xml, 'P_62'), LastUpdate = _sys_now()
     WHERE GUID = p_guid AND deleted = 0;
    IF v_own THEN COMMIT; END IF;

  ELSEIF p_action IN ('jpkv7.report.1', 'jpkv7.report.2') THEN
    CALL _jpkv7_xml(p_guid, v_xml, v_def, v_src, v_file);
    SET v_xml = NULL;
    DROP TEMPORARY TABLE IF EXISTS t_vat_s;
    DROP TEMPORARY TABLE IF EXISTS t_vat_z;
    IF p_action = 'jpkv7.report.1' THEN
      CREATE TEMPORARY TABLE t_vat_s DEFAULT CHARSET = utf8mb4
        SELECT r.lp AS LpSprzedazy, r.kraj AS KodKraju, r.nip AS NrKontrahenta, r.nazwa AS NazwaKontrahenta,
               r.dowod AS DowodSprzedazy, r.data_wyst AS DataWystawienia, r.data_sprz AS DataSprzedazy,
               r.K_10, r.K_11, r.K_12, r.K_13, CAST(0 AS DECIMAL(18,2)) AS K_14, r.K_15, r.K_16, r.K_17, r.K_18,
               r.K_19, r.K_20, r.K_21, r.K_22, r.K_23, r.K_24, CAST(0 AS DECIMAL(18,2)) AS K_25,
               CAST(0 AS DECIMAL(18,2)) AS K_26, r.K_27, r.K_28, r.K_29, r.K_30, r.K_31, r.K_32,
               CAST(0 AS DECIMAL(18,2)) AS K_33, CAST(0 AS DECIMAL(18,2)) AS K_34, CAST(0 AS DECIMAL(18,2)) AS K_35,
               CAST(0 AS DECIMAL(18,2)) AS K_36, CAST(0 AS DECIMAL(18,2)) AS SprzedazVAT_Marza
          FROM t_jpkv7_rows r
         WHERE r.strona = 'S' AND r.lp > 0 ORDER BY r.lp;
    ELSE
      CREATE TEMPORARY TABLE t_vat_z DEFAULT CHARSET = utf8mb4
        SELECT ROW_NUMBER() OVER (ORDER BY r.data_wyst, r.dowod, r.idn) AS LpZakupu, r.kraj AS KodKraju,
               r.nip AS NrDostawcy, r.nazwa AS NazwaDostawcy, r.dowod AS DowodZakupu, r.data_wyst AS DataZakupu,
               r.data_sprz AS DataWplywu, CAST(0 AS DECIMAL(18,2)) AS K_40, CAST(0 AS DECIMAL(18,2)) AS K_41, r.K_42,
               r.K_43, CAST(0 AS DECIMAL(18,2)) AS K_44, CAST(0 AS DECIMAL(18,2)) AS K_45,
               CAST(0 AS DECIMAL(18,2)) AS K_46, CAST(0 AS DECIMAL(18,2)) AS K_47,
               CAST(0 AS DECIMAL(18,2)) AS ZakupVAT_Marza
          FROM t_jpkv7_rows r, (SELECT MAKEDATE(rok, 1) + INTERVAL (miesiac - 1) MONTH AS od
                                  FROM @AUTH@.zelto_dekl_jpkv7 WHERE GUID = p_guid) d
         WHERE r.strona = 'Z' AND r.okres = d.od;
    END IF;
    DROP TEMPORARY TABLE IF EXISTS t_jpkv7_rows;

  ELSEIF p_action LIKE 'vat7.%' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT =
      'Deklaracji VAT-7 nie składa się od października 2020 r.; składa się JPK_V7 z częścią deklaracyjną.';
  ELSE
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nieznana akcja e_dekl_vat_tools.';
  END IF;
END
