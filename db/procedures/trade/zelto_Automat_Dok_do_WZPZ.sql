CREATE OR REPLACE PROCEDURE zelto_Automat_Dok_do_WZPZ(IN p_step INT, IN p_guid VARCHAR(38), IN p_checked INT,
                                                      IN p_filter TEXT, IN p_mag INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The automatic invoicing of goods issue (WZ) and receipt (PZ) notes that
  -- no invoice holds yet, in steps over this session's tables:
  --   0: the notes the session's person sees (neither drafts nor deleted,
  --      none of whose positions an invoice or an edit copy holds) by the
  --      filter, all checked (p_checked), made anew into t_auto_wzpz and
  --      answered; the filter is a list of "name=value" pairs separated by
  --      ";" whose values are compared as values, never read as SQL: od, do
  --      (issue dates yyyy-mm-dd), nr_od, nr_do (numbers), trasa (route
  --      key), akwizytor (GUID), magazyn (number);
  --   1: the note's check (p_guid, p_checked);
  --   2: the counterparties of the checked notes, with cenaZero (positions
  --      with a zero price) and nip;
  --   3: the counterparty's notes unchecked (excluded);
  --   4: the invoices to make: one per counterparty and kind (a WZ's sale
  --      invoice, a PZ's purchase invoice), and per warehouse with p_mag 1,
  --      each with a new GUID, from the checked notes read again from the
  --      documents (t_auto_wzpz_fv; answered);
  --   5: the invoice's notes read again: those an invoice took meanwhile
  --      leave it;
  --   6: invoices left without notes go;
  --   7: the invoices made (the saved ones of step 4's GUIDs).
  -- The invoice itself is made by zelto_KompensTool_Doc_WZ_ZW on the edit
  -- copy and saved by the client.
body: BEGIN
  DECLARE v_person VARCHAR(38) DEFAULT _sys_session_person();
  DECLARE v_od, v_do DATE DEFAULT NULL;
  DECLARE v_nr_od, v_nr_do, v_trasa, v_akw VARCHAR(100) DEFAULT '';
  DECLARE v_mag INT DEFAULT 0;
  IF v_person IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak zalogowanej sesji programu na tym połączeniu.';
  END IF;
  IF p_step = 0 THEN
    SET v_od = STR_TO_DATE(NULLIF(_auto_wzpz_filter(p_filter, 'od'), ''), '%Y-%m-%d'),
        v_do = STR_TO_DATE(NULLIF(_auto_wzpz_filter(p_filter, 'do'), ''), '%Y-%m-%d'),
        v_nr_od = _auto_wzpz_filter(p_filter, 'nr_od'), v_nr_do = _auto_wzpz_filter(p_filter, 'nr_do'),
        v_trasa = _auto_wzpz_filter(p_filter, 'trasa'), v_akw = _auto_wzpz_filter(p_filter, 'akwizytor'),
        v_mag = CAST(IFNULL(NULLIF(_auto_wzpz_filter(p_filter, 'magazyn'), ''), '0') AS SIGNED);
    DROP TEMPORARY TABLE IF EXISTS t_auto_wzpz;
    CREATE TEMPORARY TABLE t_auto_wzpz (
      Checked TINYINT NOT NULL DEFAULT 0,
      GUID VARCHAR(38) NOT NULL PRIMARY KEY,
      GUIDNg VARCHAR(38) NOT NULL,
      idn INT NOT NULL DEFAULT 0,
      rodzaj INT NOT NULL,
      rodzaj2 INT NOT NULL DEFAULT -1,
      Pozycji INT NOT NULL DEFAULT 0,
      nrdokmag VARCHAR(50) NOT NULL DEFAULT '',
      nrwewn VARCHAR(50) NOT NULL DEFAULT '',
      nrdokfin VARCHAR(50) NOT NULL DEFAULT '',
      kontrguid VARCHAR(38) NOT NULL DEFAULT '',
      kontridn INT NOT NULL DEFAULT 0,
      kontrsymbol VARCHAR(50) NOT NULL DEFAULT '',
      kontrnazwa VARCHAR(250) NOT NULL DEFAULT '',
      datasprzed DATE NULL,
      datawystaw DATE NULL,
      zmagazynu INT NOT NULL DEFAULT 0,
      domagazynu INT NOT NULL DEFAULT 0,
      MagazynGrupa INT NOT NULL DEFAULT 0,
      kurs DECIMAL(19,4) NOT NULL DEFAULT 1,
      waluta INT NOT NULL DEFAULT 0,
      spedycja VARCHAR(100) NOT NULL DEFAULT '',
      fvrudowz INT NOT NULL DEFAULT 0,
      idnoper INT NOT NULL DEFAULT 0,
      idnattach INT NOT NULL DEFAULT 0,
      cenaZero INT NOT NULL DEFAULT 0
    ) ENGINE=MEMORY DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;
    INSERT INTO t_auto_wzpz (Checked, GUID, GUIDNg, idn, rodzaj, rodzaj2, Pozycji, nrdokmag, nrwewn, nrdokfin, kontrguid,
                             kontrsymbol, kontrnazwa, datasprzed, datawystaw, zmagazynu, domagazynu, MagazynGrupa, kurs,
                             waluta, idnoper, cenaZero)
      SELECT IF(p_checked <> 0, 1, 0), d.GUID, d.GUID, d.idn, d.rodzaj, IFNULL(d.rodzaj2, -1),
             (SELECT COUNT(*) FROM @AUTH@.oppo p WHERE p.GUIDNg = d.GUID AND p.deleted = 0),
             IFNULL(d.nrdokmag, ''), IFNULL(d.nrwewn, ''), IFNULL(d.nrdokfin, ''), d.kontrGUID,
             IFNULL(d.kontrsymbol, ''), IFNULL(d.KontrNazwa, ''), d.datasprzed, d.datawystaw, d.zmagazynu, d.domagazynu,
             2, IF(d.kurs > 0, d.kurs, 1), d.waluta, d.idn,
             (SELECT COUNT(*) FROM @AUTH@.oppo p WHERE p.GUIDNg = d.GUID AND p.deleted = 0 AND p.cenanet = 0)
        FROM @AUTH@.opng d
       WHERE d.rodzaj IN (10, 12) AND d.deleted = 0 AND d.tymczasowa = 0 AND d.kontrGUID <> ''
         AND _opng_rejestr_widzi(v_person, d.ugrpGUID) = 1
         AND NOT EXISTS (SELECT 1 FROM @AUTH@.oppo p WHERE p.GUIDNg = d.GUID AND p.idnwz_guid <> '')
         AND NOT EXISTS (SELECT 1 FROM @AUTH@.oppo_e e WHERE e.idnoper = d.GUID)
         AND (v_od IS NULL OR d.datawystaw >= v_od) AND (v_do IS NULL OR d.datawystaw <= v_do)
         AND (v_nr_od = '' OR d.nrdokfin >= v_nr_od) AND (v_nr_do = '' OR d.nrdokfin <= v_nr_do)
         AND (v_trasa = '' OR CAST(d.katcol0 AS CHAR) = v_trasa) AND (v_akw = '' OR d.AkwizytorGUID = v_akw)
         AND (v_mag = 0 OR d.zmagazynu = v_mag OR d.domagazynu = v_mag);
    SELECT * FROM t_auto_wzpz ORDER BY kontrnazwa, datawystaw, nrdokmag;
  ELSEIF p_step = 1 THEN
    UPDATE t_auto_wzpz SET Checked = IF(p_checked > 0, 1, 0) WHERE GUIDNg = p_guid;
  ELSEIF p_step = 2 THEN
    SELECT t.kontrguid AS kontrGUID,
           IFNULL(CONCAT(MAX(k.symbol), ' ', MAX(k.nazwa)), CONCAT(MAX(t.kontrsymbol), ' ', MAX(t.kontrnazwa))) AS KontrNazwa,
           MAX(t.cenaZero) AS cenaZero, IFNULL(MAX(k.nip), '') AS nip, 0 AS Deleted
      FROM t_auto_wzpz t LEFT JOIN @AUTH@.kontrah k ON k.GUID = t.kontrguid
     WHERE t.Checked = 1
     GROUP BY t.kontrguid
     ORDER BY KontrNazwa;
  ELSEIF p_step = 3 THEN
    UPDATE t_auto_wzpz SET Checked = 0 WHERE kontrguid = p_guid;
  ELSEIF p_step = 4 THEN
    DROP TEMPORARY TABLE IF EXISTS t_auto_wzpz_fv;
    CREATE TEMPORARY TABLE t_auto_wzpz_fv (
      GUID VARCHAR(38) NOT NULL PRIMARY KEY,
      rodzaj INT NOT NULL,
      kontrGUID VARCHAR(38) NOT NULL,
      magazyn INT NOT NULL,
      cenaZero INT NOT NULL DEFAULT 0
    ) ENGINE=MEMORY DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;
    DROP TEMPORARY TABLE IF EXISTS t_auto_wzpz_doc;
    CREATE TEMPORARY TABLE t_auto_wzpz_doc (
      GUID VARCHAR(38) NOT NULL PRIMARY KEY,
      fv VARCHAR(38) NOT NULL DEFAULT '',
      rodzaj INT NOT NULL,
      kontrGUID VARCHAR(38) NOT NULL,
      magazyn INT NOT NULL,
      cenaZero INT NOT NULL DEFAULT 0,
      KEY (fv)
    ) ENGINE=MEMORY DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;
    -- The checked notes as the documents hold them now (the session's
    -- table gives only their keys).
    INSERT IGNORE INTO t_auto_wzpz_doc (GUID, rodzaj, kontrGUID, magazyn, cenaZero)
      SELECT d.GUID, IF(d.rodzaj = 10, 1, 5), d.kontrGUID, IF(p_mag = 1, IF(d.rodzaj = 10, d.zmagazynu, d.domagazynu), 0),
             EXISTS (SELECT 1 FROM @AUTH@.oppo p WHERE p.GUIDNg = d.GUID AND p.deleted = 0 AND p.cenanet = 0)
        FROM @AUTH@.opng d
       WHERE d.GUID IN (SELECT t.GUIDNg FROM t_auto_wzpz t WHERE t.Checked = 1)
         AND d.rodzaj IN (10, 12) AND d.deleted = 0 AND d.tymczasowa = 0 AND d.kontrGUID <> ''
         AND _opng_rejestr_widzi(v_person, d.ugrpGUID) = 1;
    INSERT INTO t_auto_wzpz_fv (GUID, rodzaj, kontrGUID, magazyn, cenaZero)
      SELECT CONCAT('{', UPPER(UUID()), '}'), rodzaj, kontrGUID, magazyn, MAX(cenaZero)
        FROM t_auto_wzpz_doc GROUP BY rodzaj, kontrGUID, magazyn;
    UPDATE t_auto_wzpz_doc d JOIN t_auto_wzpz_fv f ON f.rodzaj = d.rodzaj AND f.kontrGUID = d.kontrGUID
                                                AND f.magazyn = d.magazyn
       SET d.fv = f.GUID;
    SELECT f.GUID FROM t_auto_wzpz_fv f JOIN @AUTH@.kontrah k ON k.GUID = f.kontrGUID ORDER BY k.nazwa, f.rodzaj, f.magazyn;
  ELSEIF p_step = 5 THEN
    DELETE FROM t_auto_wzpz_doc
     WHERE fv = p_guid
       AND (EXISTS (SELECT 1 FROM @AUTH@.oppo p WHERE p.GUIDNg = t_auto_wzpz_doc.GUID AND p.idnwz_guid <> '')
            OR EXISTS (SELECT 1 FROM @AUTH@.oppo_e e WHERE e.idnoper = t_auto_wzpz_doc.GUID));
  ELSEIF p_step = 6 THEN
    DELETE FROM t_auto_wzpz_fv WHERE NOT EXISTS (SELECT 1 FROM t_auto_wzpz_doc d WHERE d.fv = t_auto_wzpz_fv.GUID);
  ELSEIF p_step = 7 THEN
    SELECT CONCAT(IFNULL(k.nazwa, ''), ' ', IFNULL(k.opis, '')) AS RodzajOpis, o.nrdokfin, o.KontrNazwa,
           f.cenaZero, o.GUID, o.kontrGUID AS KontrGUID
      FROM t_auto_wzpz_fv f JOIN @AUTH@.opng o ON o.GUID = f.GUID AND o.deleted = 0
      LEFT JOIN @AUTH@.operdoc k ON k.rodzaj = o.rodzaj
     ORDER BY o.KontrNazwa, o.nrdokfin;
  ELSE
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'zelto_Automat_Dok_do_WZPZ: nieznany krok.';
  END IF;
END
