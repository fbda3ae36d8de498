CREATE OR REPLACE PROCEDURE _rv_tools(IN p_action VARCHAR(50), IN p_register VARCHAR(255), IN p_filter VARCHAR(255))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The VAT register statements of erp_vat_tools ('RV.*' actions; internal,
  -- called by it only). p_register: a register id (rejestry_vat.idn), or 'S'
  -- for every sales register, 'Z' for every purchase register. A document
  -- belongs to its own register (opng.RV_Id), else to its kind's. p_filter:
  -- conditions "key=value" joined by ';', each value typed and compared as a
  -- value (never statement text): vat_od, vat_do, wyst_od, wyst_do, wpl_od,
  -- wpl_do (dates yyyy-mm-dd: the VAT date, the issue date, the receipt
  -- date), kontr (a counterparty's GUID), rodzaj (kinds, numbers joined by
  -- ','), magazyn (the warehouse number, n.zmagazynu + n.domagazynu), nrwewn
  -- (the internal number). An unknown key or a bad value is refused.
  -- A document without a VAT date counts on its sale date (a purchase on its
  -- receipt date). Only documents the session's person may list, never one
  -- being built or deleted.
  --   'RV.print.select.n': the session's register tables made anew for the
  --     arguments (t_rv_n, one row a document; t_rv_p, its lines by rate);
  --     the documents;
  --   'RV.print.select.p': the rate lines (IdnOper the document's GUID);
  --   'RV.print.select.np': one row a document and rate;
  --   'RV.print.select.np.footer': per rate, the sums of the last
  --     statement's lines (whatever the arguments);
  --   'RV.select.print.columns': one row a document with a column pair a
  --     rate (the 0 % column 0 for registers 2026 and 2032);
  --   'RV.print.clear': the session's register tables dropped.
  -- The .p, .np and .columns statements read the tables of the last .n of
  -- the same arguments, made again when those differ. Writes nothing but
  -- the session's own tables.
BEGIN
  DECLARE v_rest VARCHAR(255) DEFAULT IFNULL(p_filter, '');
  DECLARE v_item, v_key, v_value VARCHAR(255);
  DECLARE v_reg INT DEFAULT NULL;
  DECLARE v_side CHAR(1) DEFAULT '';
  DECLARE v_vat_od, v_vat_do, v_wyst_od, v_wyst_do, v_wpl_od, v_wpl_do DATE DEFAULT NULL;
  DECLARE v_kontr VARCHAR(38) DEFAULT NULL;
  DECLARE v_rodzaj VARCHAR(255) DEFAULT NULL;
  DECLARE v_mag INT DEFAULT NULL;
  DECLARE v_nrwewn VARCHAR(50) DEFAULT NULL;
  DECLARE v_person VARCHAR(38) DEFAULT _opng_rejestr_osoba();
  DECLARE v_built INT DEFAULT 0;
  -- Whom the person sees, worked out once (as _opng_rejestr_widzi judges).
  DECLARE v_admin INT DEFAULT v_person IS NOT NULL AND EXISTS (SELECT 1 FROM @AUTH@._user_accounts
                                                                WHERE osobaGUID = v_person AND Administrator <> 0);

  IF _sys_program_account() AND _sys_session_person() IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak zalogowanej sesji programu.';
  END IF;

  IF p_action = 'RV.print.clear' THEN
    DROP TEMPORARY TABLE IF EXISTS t_rv_n;
    DROP TEMPORARY TABLE IF EXISTS t_rv_p;
    DROP TEMPORARY TABLE IF EXISTS t_rv_args;
  ELSEIF p_action = 'RV.print.select.np.footer' THEN
    -- The lines of the last statement; none before one was made.
    BEGIN
      DECLARE CONTINUE HANDLER FOR 1146 SET v_built = -1;
      SELECT COUNT(*) INTO v_built FROM t_rv_p;
    END;
    IF v_built < 0 THEN
      SELECT CAST('' AS CHAR(20)) AS Vat_ShortName, CAST('' AS CHAR(10)) AS IdOrder, 0.00 AS Netto, 0.00 AS Vat,
             0.00 AS Brutto, 0 AS OperCount LIMIT 0;
    ELSE
      SELECT p.Vat_ShortName, p.IdOrder, SUM(p.Netto) AS Netto, SUM(p.Vat) AS Vat, SUM(p.Brutto) AS Brutto,
             COUNT(DISTINCT p.IdnOper) AS OperCount
        FROM t_rv_p p GROUP BY p.IdVat, p.Vat_ShortName, p.IdOrder ORDER BY p.IdOrder, p.IdVat;
    END IF;
  ELSEIF p_action IN ('RV.print.select.n', 'RV.print.select.p', 'RV.print.select.np', 'RV.select.print.columns') THEN
    -- The register.
    IF p_register IN ('S', 'Z') THEN
      SET v_side = p_register;
    ELSEIF p_register REGEXP '^[0-9]{1,9}$' THEN
      SET v_reg = CAST(p_register AS SIGNED);
    END IF;
    IF v_side = '' AND IFNULL(v_reg, 0) = 0 THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie wybrano rejestru VAT';
    END IF;
    -- The conditions, each value by its type.
    WHILE v_rest <> '' DO
      SET v_item = TRIM(SUBSTRING_INDEX(v_rest, ';', 1));
      SET v_rest = IF(LOCATE(';', v_rest) > 0, SUBSTRING(v_rest, LOCATE(';', v_rest) + 1), '');
      IF v_item <> '' THEN
        SET v_key = TRIM(SUBSTRING_INDEX(v_item, '=', 1));
        SET v_value = IF(LOCATE('=', v_item) > 0, TRIM(SUBSTRING(v_item, LOCATE('=', v_item) + 1)), NULL);
        IF v_key IN ('vat_od', 'vat_do', 'wyst_od', 'wyst_do', 'wpl_od', 'wpl_do') THEN
          IF v_value IS NULL OR v_value NOT REGEXP '^[0-9]{4}-[0-9]{2}-[0-9]{2}$'
             OR STR_TO_DATE(v_value, '%Y-%m-%d') IS NULL THEN
            SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Niepoprawna data w warunku rejestru VAT.';
          END IF;
          CASE v_key
            WHEN 'vat_od' THEN SET v_vat_od = STR_TO_DATE(v_value, '%Y-%m-%d');
            WHEN 'vat_do' THEN SET v_vat_do = STR_TO_DATE(v_value, '%Y-%m-%d');
            WHEN 'wyst_od' THEN SET v_wyst_od = STR_TO_DATE(v_value, '%Y-%m-%d');
            WHEN 'wyst_do' THEN SET v_wyst_do = STR_TO_DATE(v_value, '%Y-%m-%d');
            WHEN 'wpl_od' THEN SET v_wpl_od = STR_TO_DATE(v_value, '%Y-%m-%d');
            ELSE SET v_wpl_do = STR_TO_DATE(v_value, '%Y-%m-%d');
          END CASE;
        ELSEIF v_key = 'kontr' AND v_value REGEXP '^\\{?[0-9A-Fa-f-]{32,36}\\}?$' THEN
          SET v_kontr = v_value;
        ELSEIF v_key = 'rodzaj' AND v_value REGEXP '^[0-9]{1,5}(,[0-9]{1,5})*$' THEN
          SET v_rodzaj = v_value;
        ELSEIF v_key = 'magazyn' AND v_value REGEXP '^[0-9]{1,9}$' THEN
          SET v_mag = CAST(v_value AS SIGNED);
        ELSEIF v_key = 'nrwewn' AND v_value IS NOT NULL AND CHAR_LENGTH(v_value) <= 50 THEN
          SET v_nrwewn = v_value;
        ELSE
          SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Niepoprawny warunek rejestru VAT.';
        END IF;
      END IF;
    END WHILE;

    -- Tables of these arguments already made by this session?
    IF p_action <> 'RV.print.select.n' THEN
      BEGIN
        DECLARE CONTINUE HANDLER FOR 1146, 1054 SET v_built = 0;
        SELECT COUNT(*) INTO v_built FROM t_rv_args WHERE reg = p_register AND cond = IFNULL(p_filter, '');
      END;
    END IF;
    IF v_built = 0 THEN
      DROP TEMPORARY TABLE IF EXISTS t_rv_n;
      DROP TEMPORARY TABLE IF EXISTS t_rv_p;
      DROP TEMPORARY TABLE IF EXISTS t_rv_args;
      CREATE TEMPORARY TABLE t_rv_args (reg VARCHAR(255) NOT NULL, cond VARCHAR(255) NOT NULL);
      INSERT INTO t_rv_args VALUES (p_register, IFNULL(p_filter, ''));
      CREATE TEMPORARY TABLE t_rv_n (PRIMARY KEY (GUID), KEY (idn)) DEFAULT CHARSET = utf8mb4
        SELECT x.*, YEAR(x.data_vat) AS data_vat_Rok, MONTH(x.data_vat) AS data_vat_Ms,
               QUARTER(x.data_vat) AS data_vat_Kw, WEEK(x.data_vat, 3) AS data_vat_Ty,
               WEEKDAY(x.data_vat) + 1 AS data_vat_DzienTy
          FROM (SELECT O.idn, O.GUID, IF(O.RV_Id <> 0, O.RV_Id, D.RV_Id) AS RV_Id, O.rodzaj, O.grupaoper, O.nrwewn,
                       O.nrdokfin, IFNULL(NN.nrdokfin, '') AS nrkorekty,
                       IF(LOCATE('ANUL', UPPER(O.nrdokfin)) > 0, CONCAT('A/', UPPER(IFNULL(NN.nrdokfin, ''))),
                          UPPER(O.nrdokfin)) AS nrdokumentu,
                       SUBSTRING(O.KontrNazwa, 1, 150) AS Kontrahent, O.kontrsymbol AS Kontrahent_Symbol,
                       O.Kontrnip AS Kontrahent_nip, SUBSTRING(O.KontrAdres, 1, 150) AS Kontrahent_Adres,
                       O.datawplywu, O.datasprzed, O.datawystaw,
                       IF(IFNULL(O.data_vat, '0000-00-00') < '1900-01-01',
                          IF(D.grupa IN (1, 4), O.datawplywu, O.datasprzed), O.data_vat) AS data_vat,
                       O.datarozliczenia, O.brutto AS Brutto, O.netto AS Netto, O.vat AS Vat,
                       O.vat_bez_odliczenia_paliwo, O.vat_bez_odliczenia_pojazd, O.bezodliczen,
                       IF(O.platnikGUID = '', O.kontrGUID, O.platnikGUID) AS platnikGUID, O.statusEDI,
                       D.grupa AS grupa
                  FROM @AUTH@.opng O
                  JOIN @AUTH@.operdoc D ON D.rodzaj = O.rodzaj
                  LEFT JOIN @AUTH@.opng NN ON NN.GUID = O.korektaGUID AND O.korektaGUID <> ''
                 WHERE O.deleted = 0 AND O.tymczasowa < 2
                   AND (v_admin OR O.ugrpGUID IN (SELECT g.grupaGUID FROM @AUTH@.grupy_osob g
                                                   WHERE g.osobaGUID = v_person))
                   AND IF(v_side = '', IF(O.RV_Id <> 0, O.RV_Id, D.RV_Id) = v_reg,
                          IF(O.RV_Id <> 0, O.RV_Id, D.RV_Id) <> 0
                          AND D.grupa IN (IF(v_side = 'S', 0, 1), IF(v_side = 'S', 3, 4)))
                   AND (v_kontr IS NULL OR O.kontrGUID = v_kontr)
                   AND (v_rodzaj IS NULL OR FIND_IN_SET(O.rodzaj, v_rodzaj) > 0)
                   AND (v_mag IS NULL OR O.zmagazynu + O.domagazynu = v_mag)
                   AND (v_nrwewn IS NULL OR O.nrwewn = v_nrwewn)
                   AND (v_wyst_od IS NULL OR O.datawystaw >= v_wyst_od)
                   AND (v_wyst_do IS NULL OR O.datawystaw <= v_wyst_do)
                   AND (v_wpl_od IS NULL OR O.datawplywu >= v_wpl_od)
                   AND (v_wpl_do IS NULL OR O.datawplywu <= v_wpl_do)) x
         WHERE (v_vat_od IS NULL OR IFNULL(x.data_vat, '2999-01-01') >= v_vat_od)
           AND (v_vat_do IS NULL OR IFNULL(x.data_vat, '2999-01-01') <= v_vat_do);
      -- The documents' VAT tables by rate: bucket n holds the n-th built-in
      -- rate (erp_vat_tools 'Update.oper'); four rates keep no VAT.
      CREATE TEMPORARY TABLE t_rv_p (KEY (IdnOper)) DEFAULT CHARSET = utf8mb4
        SELECT b.GUID AS IdnOper, b.id AS IdVat, IFNULL(v.name, '') AS Vat_Name, IFNULL(v.shortname, '') AS Vat_ShortName,
               IFNULL(v.`VALUE`, 0) AS Vat_Value,
               CONCAT('Stawka ', IFNULL(v.shortname, b.id)) AS IdnVarStr,
               b.n AS Netto, b.v AS Vat, b.b AS Brutto, b.n AS NettoWal, b.v AS VatWal, b.b AS BruttoWal,
               1 AS OperCount, IFNULL(v.IdOrder, '') AS IdOrder
          FROM (SELECT N.GUID, r.id,
                       CASE r.k WHEN 1 THEN O.tabwartnetto1 WHEN 2 THEN O.tabwartnetto2 WHEN 3 THEN O.tabwartnetto3
                         WHEN 4 THEN O.tabwartnetto4 WHEN 5 THEN O.tabwartnetto5 WHEN 6 THEN O.tabwartnetto6
                         WHEN 7 THEN O.tabwartnetto7 WHEN 8 THEN O.tabwartnetto8 WHEN 9 THEN O.tabwartnetto9
                         WHEN 10 THEN O.tabwartnetto10 WHEN 11 THEN O.tabwartnetto11 WHEN 12 THEN O.tabwartnetto12
                         WHEN 13 THEN O.tabwartnetto13 ELSE O.tabwartnetto14 END AS n,
                       CASE r.k WHEN 1 THEN O.tabwartvat1 WHEN 2 THEN O.tabwartvat2 WHEN 3 THEN O.tabwartvat3
                         WHEN 4 THEN O.tabwartvat4 WHEN 7 THEN O.tabwartvat7 WHEN 8 THEN O.tabwartvat8
                         WHEN 9 THEN O.tabwartvat9 WHEN 10 THEN O.tabwartvat10 WHEN 11 THEN O.tabwartvat11
                         WHEN 12 THEN O.tabwartvat12 ELSE 0 END AS v,
                       CASE r.k WHEN 1 THEN O.tabwartbrutto1 WHEN 2 THEN O.tabwartbrutto2 WHEN 3 THEN O.tabwartbrutto3
                         WHEN 4 THEN O.tabwartbrutto4 WHEN 5 THEN O.tabwartbrutto5 WHEN 6 THEN O.tabwartbrutto6
                         WHEN 7 THEN O.tabwartbrutto7 WHEN 8 THEN O.tabwartbrutto8 WHEN 9 THEN O.tabwartbrutto9
                         WHEN 10 THEN O.tabwartbrutto10 WHEN 11 THEN O.tabwartbrutto11 WHEN 12 THEN O.tabwartbrutto12
                         WHEN 13 THEN O.tabwartbrutto13 ELSE O.tabwartbrutto14 END AS b
                  FROM t_rv_n N
                  JOIN @AUTH@.opng O ON O.idn = N.idn
                  JOIN (SELECT 1 AS k, 0 AS id UNION ALL SELECT 2, 1 UNION ALL SELECT 3, 4 UNION ALL SELECT 4, 5
                        UNION ALL SELECT 5, 2 UNION ALL SELECT 6, 3 UNION ALL SELECT 7, 6 UNION ALL SELECT 8, 7
                        UNION ALL SELECT 9, 8 UNION ALL SELECT 10, 15 UNION ALL SELECT 11, 16 UNION ALL SELECT 12, 17
                        UNION ALL SELECT 13, 18 UNION ALL SELECT 14, 19) r) b
          LEFT JOIN @AUTH@.erp_vat v ON v.ID = b.id
         WHERE b.n <> 0 OR b.v <> 0 OR b.b <> 0;
    END IF;

    IF p_action = 'RV.print.select.n' THEN
      SELECT GUID, RV_Id, rodzaj, grupaoper, nrwewn, nrdokfin, nrkorekty, nrdokumentu, Kontrahent, Kontrahent_Symbol,
             Kontrahent_nip, Kontrahent_Adres, datawplywu, datasprzed, datawystaw, data_vat, datarozliczenia, Brutto,
             Netto, Vat, vat_bez_odliczenia_paliwo, vat_bez_odliczenia_pojazd, bezodliczen, data_vat_Rok, data_vat_Ms,
             data_vat_Kw, data_vat_Ty, data_vat_DzienTy
        FROM t_rv_n ORDER BY data_vat, nrdokfin, GUID;
    ELSEIF p_action = 'RV.print.select.p' THEN
      SELECT IdnOper, IdVat, Vat_Name, Vat_ShortName, Vat_Value, IdnVarStr, Netto, Vat, Brutto, NettoWal, VatWal,
             BruttoWal, OperCount, IdOrder
        FROM t_rv_p ORDER BY IdnOper, IdOrder, IdVat;
    ELSEIF p_action = 'RV.print.select.np' THEN
      SELECT N.GUID, N.RV_Id, N.rodzaj, N.grupaoper, N.nrwewn, N.nrdokfin, N.nrkorekty, N.nrdokumentu, N.Kontrahent,
             N.Kontrahent_Symbol, N.Kontrahent_nip, N.Kontrahent_Adres, N.datawplywu, N.datasprzed, N.datawystaw,
             N.data_vat, N.datarozliczenia, N.Brutto AS n_brutto, N.Vat AS n_vat, N.Netto AS n_netto,
             P.IdnOper, P.IdVat, P.Vat_Name, P.Vat_ShortName, P.Vat_Value, P.Netto AS p_Netto, P.Vat AS p_Vat,
             P.Brutto AS p_Brutto, P.NettoWal, P.VatWal, P.BruttoWal, 0.00 AS Netto_C, 0.00 AS Vat_C,
             0.00 AS Netto_N, 0.00 AS Vat_N, P.OperCount, P.IdnVarStr, P.IdOrder, N.nrwewn AS nrfvwewn, N.statusEDI,
             IF(N.grupa IN (1, 4) AND P.IdVat <> 18, P.Vat, 0) AS vat_podleg_odlicz,
             IF(N.grupa IN (1, 4), N.Vat - N.bezodliczen, 0) AS n_vat_podleg_odlicz,
             IFNULL(K.nazwa, N.Kontrahent) AS Platnik, IFNULL(K.symbol, N.Kontrahent_Symbol) AS Platnik_symbol,
             IFNULL(K.nip, N.Kontrahent_nip) AS Platnik_nip, N.Kontrahent_Adres AS Platnik_adres
        FROM t_rv_n N JOIN t_rv_p P ON P.IdnOper = N.GUID
        LEFT JOIN @AUTH@.kontrah K ON K.GUID = N.platnikGUID AND N.platnikGUID <> ''
       ORDER BY N.data_vat, N.nrdokfin, N.GUID, P.IdOrder, P.IdVat;
    ELSE
      SELECT N.GUID, N.RV_Id, N.rodzaj, N.nrwewn, N.nrdokfin, N.nrkorekty, N.nrdokumentu, N.Kontrahent,
             N.Kontrahent_nip, N.Kontrahent_Adres, N.datawystaw, N.datasprzed, N.data_vat, N.Netto, N.Vat, N.Brutto,
             N.bezodliczen,
             IFNULL(P.netto_23, 0) AS netto_23,
             IFNULL(P.vat_23, 0) AS vat_23,
             IFNULL(P.netto_8, 0) AS netto_8,
             IFNULL(P.vat_8, 0) AS vat_8,
             IFNULL(P.netto_5, 0) AS netto_5,
             IFNULL(P.vat_5, 0) AS vat_5,
             IFNULL(P.netto_4, 0) AS netto_4,
             IFNULL(P.vat_4, 0) AS vat_4,
             IFNULL(P.netto_22, 0) AS netto_22,
             IFNULL(P.vat_22, 0) AS vat_22,
             IFNULL(P.netto_7, 0) AS netto_7,
             IFNULL(P.vat_7, 0) AS vat_7,
             IFNULL(P.netto_3, 0) AS netto_3,
             IFNULL(P.vat_3, 0) AS vat_3,
             IF(N.RV_Id IN (2026, 2032), 0, IFNULL(P.netto_0, 0)) AS netto_0,
             IFNULL(P.netto_zw, 0) AS netto_zw,
             IFNULL(P.netto_np, 0) AS netto_np,
             IFNULL(P.netto_bez_odl, 0) AS netto_bez_odl,
             IFNULL(P.netto_nabywca, 0) AS netto_nabywca
        FROM t_rv_n N LEFT JOIN (SELECT IdnOper,
             SUM(IF(IdVat = 15, Netto, 0)) AS netto_23, SUM(IF(IdVat = 15, Vat, 0)) AS vat_23,
             SUM(IF(IdVat = 16, Netto, 0)) AS netto_8, SUM(IF(IdVat = 16, Vat, 0)) AS vat_8,
             SUM(IF(IdVat = 8, Netto, 0)) AS netto_5, SUM(IF(IdVat = 8, Vat, 0)) AS vat_5,
             SUM(IF(IdVat = 17, Netto, 0)) AS netto_4, SUM(IF(IdVat = 17, Vat, 0)) AS vat_4,
             SUM(IF(IdVat = 0, Netto, 0)) AS netto_22, SUM(IF(IdVat = 0, Vat, 0)) AS vat_22,
             SUM(IF(IdVat = 1, Netto, 0)) AS netto_7, SUM(IF(IdVat = 1, Vat, 0)) AS vat_7,
             SUM(IF(IdVat = 4, Netto, 0)) AS netto_3, SUM(IF(IdVat = 4, Vat, 0)) AS vat_3,
             SUM(IF(IdVat = 2, Netto, 0)) AS netto_0,
             SUM(IF(IdVat = 3, Netto, 0)) AS netto_zw, SUM(IF(IdVat IN (5, 6, 7), Netto, 0)) AS netto_np,
             SUM(IF(IdVat = 18, Netto, 0)) AS netto_bez_odl, SUM(IF(IdVat = 19, Netto, 0)) AS netto_nabywca
                                   FROM t_rv_p GROUP BY IdnOper) P ON P.IdnOper = N.GUID
       ORDER BY N.data_vat, N.nrdokfin, N.GUID;
    END IF;
  ELSE
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'erp_vat_tools: nieznana operacja.';
  END IF;
END
