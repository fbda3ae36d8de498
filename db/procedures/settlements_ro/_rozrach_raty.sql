CREATE OR REPLACE PROCEDURE _rozrach_raty(IN p_action VARCHAR(60), IN p_guid VARCHAR(38), IN p_count VARCHAR(255))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The instalments of one receivable or payable (zelto_clone_tools
  -- 'tworz.rozrach.init' and 'tworz.rozrach.apply'):
  --  'tworz.rozrach.init': the session's table t_row (made anew) holds
  --     p_count proposed instalments (lp, CKwotaWal, numerdokfin,
  --     numerwewn, dataplatnosci, datawystaw, opis): equal parts of the
  --     document's amount in grosze, the last taking the rest; due a month
  --     apart from the document's payment date; numbered "<number>/<lp>".
  --  'tworz.rozrach.apply': the rows of t_row as the station left them
  --     become documents, in one unit: an RO WN (receivable) or RO MA
  --     (payable) per row with its amount, dates and description, and one
  --     correction (RO-WN or RO-MA) of the whole amount settled with the
  --     document, so the debt lives on in its instalments. The amounts must
  --     add up to the document's to a grosz; a grosz of difference goes to
  --     the last instalment. The numbers are the server's ("<number>/<lp>",
  --     in the order of lp), whatever t_row says. Answers info and ile.
  -- Refused with the user's text: without a session or a level of 2 of
  -- "opng|rodzaj|RO" (the instalments are new settlement documents), a
  -- document the person may not see, deleted, not subject to settlement,
  -- a correction, already settled in part, in a foreign currency; a count
  -- outside 1..120; t_row missing or of another shape, an amount not above
  -- zero, a date that is not one, a sum other than the document's. The
  -- documents' guard judges each new document's closed period; the
  -- settling its rights and locks. Nothing is written on a refusal.
  -- Internal: called by zelto_clone_tools (not granted).
BEGIN
  DECLARE v_person VARCHAR(38) DEFAULT _sys_session_person();
  DECLARE v_own INT DEFAULT @@in_transaction = 0;
  DECLARE v_started INT DEFAULT 0;
  DECLARE v_n, v_i, v_grupa, v_rodzaj, v_waluta, v_rozr, v_bad INT DEFAULT 0;
  DECLARE v_kind, v_corr INT DEFAULT 0;
  DECLARE v_amount, v_part, v_sum, v_rozl DECIMAL(19,4) DEFAULT 0;
  DECLARE v_nr VARCHAR(50) DEFAULT '';
  DECLARE v_kontr, v_platnik VARCHAR(38) DEFAULT '';
  DECLARE v_nazwa VARCHAR(250) DEFAULT '';
  DECLARE v_symbol VARCHAR(100) DEFAULT '';
  DECLARE v_opis VARCHAR(250) DEFAULT '';
  DECLARE v_wystaw, v_platn DATE DEFAULT NULL;
  DECLARE v_ugrp VARCHAR(38) DEFAULT '';
  DECLARE v_login VARCHAR(50) DEFAULT '';
  DECLARE v_found VARCHAR(38) DEFAULT NULL;
  DECLARE v_corr_guid VARCHAR(38);
  DECLARE v_rata_guid VARCHAR(38);
  DECLARE v_list TEXT DEFAULT '';
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF v_started AND v_own THEN
      ROLLBACK;
    ELSEIF v_started THEN
      ROLLBACK TO SAVEPOINT rozrach_raty_sp;
    END IF;
    RESIGNAL;
  END;

  IF v_person IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak zalogowanej sesji programu.';
  END IF;
  IF _sys_right_level('opng|rodzaj|RO') < 2 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak uprawnień do tworzenia dokumentów rozrachunkowych.';
  END IF;
  IF v_own THEN
    START TRANSACTION;
  ELSE
    SAVEPOINT rozrach_raty_sp;
  END IF;
  SET v_started = 1;

  SELECT GUID, rodzaj, gruparozrach, rozrachunek, IFNULL(waluta_rozliczen, 0), ABS(CKwota), ABS(IFNULL(CRozliczone, 0)),
         nrdokfin, kontrGUID, IFNULL(NULLIF(platnikGUID, ''), kontrGUID), KontrNazwa, kontrsymbol, opis, datawystaw,
         dataplatnosci, IFNULL(ugrpGUID, '')
    INTO v_found, v_rodzaj, v_grupa, v_rozr, v_waluta, v_amount, v_rozl, v_nr, v_kontr, v_platnik, v_nazwa, v_symbol,
         v_opis, v_wystaw, v_platn, v_ugrp
    FROM @AUTH@.opng
   WHERE GUID = p_guid AND deleted = 0 AND (IFNULL(ugrpGUID, '') = '' OR _opng_rejestr_widzi(v_person, ugrpGUID) = 1)
   LIMIT 1 FOR UPDATE;
  IF v_found IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie ma takiego dokumentu albo nie masz do niego dostępu.';
  END IF;
  IF v_rozr <> 1 OR v_grupa NOT IN (1, 3) THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'Na raty rozbija się tylko należność lub zobowiązanie, które podlega rozrachunkom.';
  END IF;
  IF v_rozl <> 0 THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'Dokument jest już częściowo rozliczony: na raty rozbija się dokument nierozliczony.';
  END IF;
  IF v_waluta <> 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Na raty rozbija się tylko dokumenty rozliczane w złotych.';
  END IF;
  SET v_amount = ROUND(v_amount, 2);
  IF v_amount <= 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Dokument nie ma kwoty do rozbicia na raty.';
  END IF;
  SET v_kind = IF(v_grupa = 1, 43, 44), v_corr = IF(v_grupa = 1, 48, 49);

  IF p_action = 'tworz.rozrach.init' THEN
    IF NOT TRIM(IFNULL(p_count, '')) REGEXP '^[0-9]{1,3}$' OR CAST(TRIM(p_count) AS UNSIGNED) NOT BETWEEN 1 AND 120 THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Liczba rat musi być od 1 do 120.';
    END IF;
    SET v_n = CAST(TRIM(p_count) AS UNSIGNED);
    DROP TEMPORARY TABLE IF EXISTS t_row;
    CREATE TEMPORARY TABLE t_row (lp INT NOT NULL PRIMARY KEY, CKwotaWal DECIMAL(19,2) NOT NULL DEFAULT 0,
                                  numerdokfin VARCHAR(50) NOT NULL DEFAULT '', numerwewn VARCHAR(50) NOT NULL DEFAULT '',
                                  dataplatnosci DATE NULL, datawystaw DATE NULL,
                                  opis VARCHAR(250) NOT NULL DEFAULT '') ENGINE=MEMORY;
    SET v_part = TRUNCATE(v_amount / v_n, 2), v_i = 1;
    WHILE v_i <= v_n DO
      INSERT INTO t_row (lp, CKwotaWal, numerdokfin, numerwewn, dataplatnosci, datawystaw, opis)
        VALUES (v_i, IF(v_i = v_n, v_amount - v_part * (v_n - 1), v_part), LEFT(CONCAT(v_nr, '/', v_i), 50), '',
                DATE_ADD(IFNULL(v_platn, v_wystaw), INTERVAL v_i - 1 MONTH), v_wystaw,
                LEFT(CONCAT('Rata ', v_i, '/', v_n, ' ', IFNULL(v_opis, '')), 250));
      SET v_i = v_i + 1;
    END WHILE;
    IF v_own THEN
      COMMIT;
    ELSE
      RELEASE SAVEPOINT rozrach_raty_sp;
    END IF;
    SET v_started = 0;
    SELECT v_n AS ile, '' AS info;
  ELSE
    -- The station's rows, read into a table of the server's own shape:
    -- a t_row of another shape or none is refused.
    DROP TEMPORARY TABLE IF EXISTS _rr_rows;
    CREATE TEMPORARY TABLE _rr_rows (nr INT NOT NULL AUTO_INCREMENT PRIMARY KEY, lp BIGINT NULL,
                                     kwota DECIMAL(19,4) NULL, dataplatnosci DATE NULL, datawystaw DATE NULL,
                                     opis VARCHAR(250) NULL) ENGINE=MEMORY;
    BEGIN
      DECLARE EXIT HANDLER FOR SQLEXCEPTION
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak przygotowanych rat: rozbij płatność na raty od początku.';
      INSERT INTO _rr_rows (lp, kwota, dataplatnosci, datawystaw, opis)
        SELECT lp, CKwotaWal, dataplatnosci, datawystaw, LEFT(CAST(opis AS CHAR), 250) FROM t_row ORDER BY lp, CKwotaWal;
    END;
    SELECT COUNT(*), SUM(kwota IS NULL OR kwota <= 0 OR kwota <> ROUND(kwota, 2) OR dataplatnosci IS NULL
                         OR datawystaw IS NULL OR dataplatnosci < '1990-01-01' OR datawystaw < '1990-01-01'),
           IFNULL(SUM(kwota), 0)
      INTO v_n, v_bad, v_sum FROM _rr_rows;
    IF v_n NOT BETWEEN 1 AND 120 THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Liczba rat musi być od 1 do 120.';
    END IF;
    IF v_bad > 0 THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Każda rata musi mieć kwotę większą od zera i daty.';
    END IF;
    IF ABS(v_sum - v_amount) > 0.01 THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Suma rat musi być równa kwocie dokumentu.';
    END IF;
    -- A grosz of difference is the last instalment's.
    UPDATE _rr_rows SET kwota = kwota + (v_amount - v_sum) WHERE nr = v_n;
    IF EXISTS (SELECT 1 FROM _rr_rows WHERE kwota <= 0) THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Każda rata musi mieć kwotę większą od zera i daty.';
    END IF;
    SELECT IFNULL(MAX(idnuser), '') INTO v_login FROM @AUTH@.osoby WHERE GUID = v_person;
    SET v_i = 1;
    WHILE v_i <= v_n DO
      SELECT kwota, dataplatnosci, datawystaw, IFNULL(opis, '') INTO v_part, v_platn, v_wystaw, v_opis
        FROM _rr_rows WHERE nr = v_i;
      CALL _opng_guard_check(0, v_kind, v_wystaw, v_wystaw, v_wystaw, 0);
      -- Each new document dated for posting from its first write: the
      -- posted mark's road, opened by this routine's right for its insert.
      SET v_rata_guid = CONCAT('{', UPPER(UUID()), '}');
      CALL _opng_mark_road(v_rata_guid, 1);
      INSERT INTO @AUTH@.opng (GUID, rodzaj, kontrGUID, platnikGUID, KontrNazwa, kontrsymbol, datawystaw, datasprzed,
                               datawplywu, dataplatnosci, dataplatnosci_oczekiwana, datadekretacji, nrdokfin, brutto,
                               zaplacono, CKwota, CKwotaWal, kurs, kurs_rozliczen, opis, dotyczy, uwagi, rozrachunek, ugrpGUID, idnuser,
                               deleted)
        VALUES (v_rata_guid, v_kind, v_kontr, v_platnik, IFNULL(v_nazwa, ''), IFNULL(v_symbol, ''),
                v_wystaw, v_wystaw, v_wystaw, v_platn, v_platn, v_wystaw, LEFT(CONCAT(v_nr, '/', v_i), 50), v_part, 0,
                v_part, v_part, 1, 1, v_opis, LEFT(CONCAT('Rata ', v_i, '/', v_n, ' dokumentu ', v_nr), 250), '', 1, v_ugrp, v_login, 0);
      CALL _opng_mark_road(v_rata_guid, 0);
      SET v_i = v_i + 1;
    END WHILE;
    -- The document's debt moves to its instalments: a correction of the
    -- whole amount, dated as the document, settles it.
    SELECT datawystaw INTO v_wystaw FROM @AUTH@.opng WHERE GUID = p_guid;
    CALL _opng_guard_check(0, v_corr, v_wystaw, v_wystaw, v_wystaw, 0);
    SET v_corr_guid = CONCAT('{', UPPER(UUID()), '}');
    CALL _opng_mark_road(v_corr_guid, 1);
    INSERT INTO @AUTH@.opng (GUID, rodzaj, kontrGUID, platnikGUID, KontrNazwa, kontrsymbol, datawystaw, datasprzed,
                             datawplywu, dataplatnosci, datadekretacji, nrdokfin, brutto, zaplacono, CKwota,
                             CKwotaWal, kurs,
                             kurs_rozliczen, opis, dotyczy, uwagi, rozrachunek, ugrpGUID, idnuser, deleted)
      VALUES (v_corr_guid, v_corr, v_kontr, v_platnik, IFNULL(v_nazwa, ''), IFNULL(v_symbol, ''), v_wystaw, v_wystaw,
              v_wystaw, v_wystaw, v_wystaw, LEFT(CONCAT(v_nr, '/R'), 50), -v_amount, 0, -v_amount,
              -v_amount, 1, 1,
              LEFT(CONCAT('Rozbicie na ', v_n, ' rat dokumentu ', v_nr), 250), LEFT(v_nr, 250), '', 1, v_ugrp, v_login,
              0);
    CALL _opng_mark_road(v_corr_guid, 0);
    CALL zelto_rozrach_rozlicz('ROZLICZ.APPLY', v_corr_guid, p_guid, '', '', 'BEZ.ODPOWIEDZI');
    IF (SELECT ABS(IFNULL(CRozliczone, 0)) FROM @AUTH@.opng WHERE GUID = p_guid) <> v_amount THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie udało się rozliczyć dokumentu z jego ratami: nic nie zapisano.';
    END IF;
    DROP TEMPORARY TABLE IF EXISTS _rr_rows;
    IF v_own THEN
      COMMIT;
    ELSE
      RELEASE SAVEPOINT rozrach_raty_sp;
    END IF;
    SET v_started = 0;
    SELECT v_n AS ile, CONCAT('Utworzono rat: ', v_n, '.') AS info;
  END IF;
END
