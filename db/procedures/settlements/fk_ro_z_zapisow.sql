CREATE OR REPLACE PROCEDURE fk_ro_z_zapisow(IN p_klucz VARCHAR(38), IN p_po_zapisie INT, IN p_drugi_zestaw INT,
                                            IN p_prefiksy TEXT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- Settlement documents (RO) made from ledger lines on settlement accounts:
  -- the lines of the posting p_klucz (idnoper), or the one line p_klucz
  -- (its GUID) when p_po_zapisie is 1, whose account's displayed symbol
  -- starts with one of p_prefiksy (one a line) and belongs to a
  -- counterparty (plankont.obcyGUID). Each line makes one document keyed
  -- by the line's GUID: WN with an amount >= 0 kind 43 (56 in the second
  -- set, p_drugi_zestaw 1), WN below 0 48 (89), MA >= 0 44 (55), MA below
  -- 0 49 (88); in the second set the amount is booked as paid (brutto 0,
  -- zaplacono the amount), else brutto the amount; dates from the line
  -- (dataplatnosci its data_oper), the counterparty as payer too, posted
  -- (zaksiegowana 1), in the user group of the line's account. A line whose document stands already is counted as
  -- repeated; a voided document of a line is replaced. Nothing is made
  -- when a live document with the key p_klucz exists (the lines belong to
  -- it). A line the database refuses is skipped and named in Bledy (its
  -- document number), the others are made.
  -- Needs a logged session with level 4 on the settlement documents' key;
  -- a person who is not an administrator reaches only the lines of
  -- accounts of his groups. One unit (its own transaction, or behind a
  -- savepoint inside the caller's) with the lines locked, so two stations
  -- never make one line's document twice. Answers Powiazane (1: the
  -- lines belong to a document), Zapisy (lines found), Utworzone,
  -- Powtorzone and Bledy.
BEGIN
  DECLARE v_person VARCHAR(38);
  DECLARE v_admin INT DEFAULT 0;
  DECLARE v_linked INT DEFAULT 0;
  DECLARE v_count INT DEFAULT 0;
  DECLARE v_made INT DEFAULT 0;
  DECLARE v_repeated INT DEFAULT 0;
  DECLARE v_errors TEXT DEFAULT '';
  DECLARE v_done INT DEFAULT 0;
  DECLARE v_guid, v_kguid VARCHAR(38);
  DECLARE v_rd VARCHAR(20);
  DECLARE v_data, v_data_oper DATE;
  DECLARE v_konto VARCHAR(50);
  DECLARE v_kwota DECIMAL(19,4);
  DECLARE v_wn INT;
  DECLARE v_opis VARCHAR(250);
  DECLARE v_nrdok VARCHAR(38);
  DECLARE v_ksymbol VARCHAR(30);
  DECLARE v_knazwa VARCHAR(250);
  DECLARE v_rodzaj INT;
  DECLARE v_grupa VARCHAR(38);
  DECLARE v_own INT DEFAULT @@in_transaction = 0;
  DECLARE v_started INT DEFAULT 0;
  DECLARE c CURSOR FOR
    SELECT z.GUID, z.RodzajDowodu, z.data_dowodu, z.data_oper, z.konto, z.kwota, z.stronaWN, z.opis, z.numer_dok,
           k.guid, k.symbol, k.nazwa, IFNULL(NULLIF(p.ugrpGUID, ''), 'ALL')
      FROM @AUTH@.zapisy z
      JOIN @AUTH@.plankont p ON p.symbol = z.konto AND p.Rok = z.rok
      JOIN @AUTH@.kontrah k ON k.guid = p.obcyGUID
     WHERE IF(p_po_zapisie = 1, z.GUID = p_klucz, z.idnoper = p_klucz) AND p.obcyGUID <> ''
       AND _fk_prefiks_pasuje(p.symbol_fmt, p_prefiksy) = 1
       AND (v_admin = 1 OR EXISTS (SELECT 1 FROM @AUTH@.grupy_osob g
                                    WHERE g.osobaGUID = v_person AND g.grupaGUID = IFNULL(NULLIF(p.ugrpGUID, ''), 'ALL')))
     ORDER BY z.lp, z.idn;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_done = 1;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF v_started AND v_own THEN
      ROLLBACK;
    ELSEIF v_started THEN
      ROLLBACK TO SAVEPOINT fk_ro_z_zapisow_sp;
    END IF;
    RESIGNAL;
  END;

  SET v_person = _sys_session_person();
  IF v_person IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak zalogowanej sesji programu.';
  END IF;
  IF _sys_right_level(_opng_rodzaj_klucz(43)) < 4 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak uprawnień do tworzenia dokumentów rozrachunkowych.';
  END IF;
  SET v_admin = EXISTS (SELECT 1 FROM @AUTH@._user_accounts WHERE osobaGUID = v_person AND Administrator = 1);

  IF v_own THEN
    START TRANSACTION;
  ELSE
    SAVEPOINT fk_ro_z_zapisow_sp;
  END IF;
  SET v_started = 1;

  -- The lines are locked before anything is read of their documents.
  SELECT COUNT(*) INTO v_count FROM @AUTH@.zapisy z
   WHERE IF(p_po_zapisie = 1, z.GUID = p_klucz, z.idnoper = p_klucz) FOR UPDATE;
  SET v_count = 0;
  SET v_linked = EXISTS (SELECT 1 FROM @AUTH@.opng WHERE GUID = p_klucz AND deleted = 0);

  IF NOT v_linked THEN
    OPEN c;
    zapisy_loop: LOOP
      SET v_done = 0;
      FETCH c INTO v_guid, v_rd, v_data, v_data_oper, v_konto, v_kwota, v_wn, v_opis, v_nrdok, v_kguid, v_ksymbol,
                   v_knazwa, v_grupa;
      IF v_done THEN
        LEAVE zapisy_loop;
      END IF;
      SET v_count = v_count + 1;
      DELETE FROM @AUTH@.opng WHERE GUID = v_guid AND deleted = 1 AND rodzaj IN (43, 44, 48, 49, 55, 56, 88, 89);
      IF EXISTS (SELECT 1 FROM @AUTH@.opng WHERE GUID = v_guid AND deleted = 0) THEN
        SET v_repeated = v_repeated + 1;
      ELSE
        SET v_rodzaj = CASE
          WHEN v_wn <> 0 AND v_kwota >= 0 THEN IF(p_drugi_zestaw = 1, 56, 43)
          WHEN v_wn <> 0 THEN IF(p_drugi_zestaw = 1, 89, 48)
          WHEN v_kwota >= 0 THEN IF(p_drugi_zestaw = 1, 55, 44)
          ELSE IF(p_drugi_zestaw = 1, 88, 49) END;
        one_line: BEGIN
          DECLARE EXIT HANDLER FOR SQLEXCEPTION
          BEGIN
            ROLLBACK TO SAVEPOINT fk_ro_z_zapisow_line;
            SET v_errors = CONCAT(v_errors, IF(v_errors = '', '', '\n'), IFNULL(v_nrdok, ''));
          END;
          SAVEPOINT fk_ro_z_zapisow_line;
          -- Posted from its ledger line: the posted mark's road, opened by
          -- this routine's right for the insert alone.
          CALL _opng_mark_road(v_guid, 1);
          INSERT INTO @AUTH@.opng (GUID, rodzaj, kontrGUID, platnikGUID, KontrNazwa, kontrsymbol, datawystaw,
                                   datawplywu, datasprzed, datadekretacji, dataplatnosci, opis, nrdokfin, kontofk,
                                   brutto, zaplacono, zaksiegowana, RodzajDowodu, ugrpGUID, deleted)
          VALUES (v_guid, v_rodzaj, v_kguid, v_kguid, IFNULL(v_knazwa, ''), IFNULL(v_ksymbol, ''), v_data, v_data,
                  v_data, v_data, v_data_oper, IFNULL(v_opis, ''), IFNULL(v_nrdok, ''), v_konto,
                  IF(v_rodzaj IN (55, 56, 88, 89), 0, v_kwota), IF(v_rodzaj IN (55, 56, 88, 89), v_kwota, 0), 1,
                  IFNULL(v_rd, ''), v_grupa, 0);
          CALL _opng_mark_road(v_guid, 0);
          RELEASE SAVEPOINT fk_ro_z_zapisow_line;
          SET v_made = v_made + 1;
        END one_line;
      END IF;
    END LOOP;
    CLOSE c;
  END IF;

  IF v_own THEN
    COMMIT;
  ELSE
    RELEASE SAVEPOINT fk_ro_z_zapisow_sp;
  END IF;
  SELECT v_linked AS Powiazane, v_count AS Zapisy, v_made AS Utworzone, v_repeated AS Powtorzone, v_errors AS Bledy;
END
