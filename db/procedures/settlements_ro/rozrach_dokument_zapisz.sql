CREATE OR REPLACE PROCEDURE rozrach_dokument_zapisz(IN p_guid VARCHAR(40), IN p_rodzaj VARCHAR(10),
                                                    IN p_kontr VARCHAR(40), IN p_kwota VARCHAR(40),
                                                    IN p_datawystaw VARCHAR(20), IN p_dataplatnosci VARCHAR(20),
                                                    IN p_oczekiwana VARCHAR(20), IN p_nrdokfin VARCHAR(60),
                                                    IN p_opis VARCHAR(300), IN p_uwagi TEXT, IN p_kontofk VARCHAR(60),
                                                    IN p_grupa VARCHAR(10), IN p_rozrachunek VARCHAR(10),
                                                    IN p_split VARCHAR(10))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The save of one settlement document (RO: kinds 43, 44, 45, 48, 49, 55,
  -- 56, 88, 89), new (p_guid empty) or stored, in one unit (its own
  -- transaction, or behind a savepoint inside the caller's). The amount's
  -- sign chooses the side of a receivable or payable: RO WN (43) with a
  -- negative amount becomes RO-WN (48) and back, RO MA (44) and RO-MA (49)
  -- the same; the amount is kept as the kind's own (brutto of a home
  -- currency document, nettowal of a foreign one, zaplacono of the
  -- repayments 55 and 56). The number is the one the document carries (the
  -- settled document's own number, typed), unique by kind and year as all
  -- the firm's numbers. The document's date of receipt (what the closing
  -- date holds it by) follows its issue date. An unposted document is dated for posting by its
  -- issue date (datadekretacji); a posted one keeps that date.
  -- Refused as a whole with the user's text: without a session, a new
  -- document without a level of 2 of "opng|rodzaj|RO", a stored one the
  -- person may not see, of another kind or deleted, an unknown
  -- counterparty, an amount that is not a number, zero, or below what is
  -- already settled, dates that are not dates, an empty number. What the
  -- documents' guard rules for every road stands: the kind's rights, closed
  -- periods, posted documents. Answers GUID, rodzaj, nrdokfin.
BEGIN
  DECLARE v_person VARCHAR(38) DEFAULT _sys_session_person();
  DECLARE v_own INT DEFAULT @@in_transaction = 0;
  DECLARE v_started INT DEFAULT 0;
  DECLARE v_guid VARCHAR(38) DEFAULT NULL;
  DECLARE v_rodzaj, v_old_rodzaj, v_posted, v_grupa, v_rozr, v_split INT DEFAULT NULL;
  DECLARE v_kwota, v_kurs, v_rozl, v_signed DECIMAL(19,4) DEFAULT NULL;
  DECLARE v_wystaw, v_platn, v_oczek DATE DEFAULT NULL;
  DECLARE v_nazwa VARCHAR(250) DEFAULT NULL;
  DECLARE v_symbol VARCHAR(100) DEFAULT NULL;
  DECLARE v_login VARCHAR(50) DEFAULT '';
  DECLARE v_nr VARCHAR(60) DEFAULT TRIM(IFNULL(p_nrdokfin, ''));
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF v_started AND v_own THEN
      ROLLBACK;
    ELSEIF v_started THEN
      ROLLBACK TO SAVEPOINT rozrach_dokument_sp;
    END IF;
    RESIGNAL;
  END;

  IF v_person IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak zalogowanej sesji programu.';
  END IF;
  IF NOT IFNULL(p_rodzaj, '') REGEXP '^[0-9]{1,3}$'
     OR CAST(p_rodzaj AS UNSIGNED) NOT IN (43, 44, 45, 48, 49, 55, 56, 88, 89) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'To nie jest rodzaj dokumentu rozrachunkowego (RO).';
  END IF;
  SET v_rodzaj = CAST(p_rodzaj AS UNSIGNED);
  IF NOT TRIM(IFNULL(p_kwota, '')) REGEXP '^-?[0-9]{1,13}([.][0-9]{1,4})?$' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Kwota dokumentu nie jest liczbą.';
  END IF;
  SET v_kwota = CAST(TRIM(p_kwota) AS DECIMAL(19,4));
  IF v_kwota = 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Kwota dokumentu nie może być zerowa.';
  END IF;
  -- The amount's sign chooses the side of a receivable or payable.
  SET v_rodzaj = CASE
                   WHEN v_rodzaj = 43 AND v_kwota < 0 THEN 48 WHEN v_rodzaj = 48 AND v_kwota > 0 THEN 43
                   WHEN v_rodzaj = 44 AND v_kwota < 0 THEN 49 WHEN v_rodzaj = 49 AND v_kwota > 0 THEN 44
                   ELSE v_rodzaj END;
  -- The corrections lie on their side with a negative amount.
  SET v_signed = IF(v_rodzaj IN (48, 49, 88, 89), -ABS(v_kwota), ABS(v_kwota));
  SET v_wystaw = IF(IFNULL(p_datawystaw, '') REGEXP '^[0-9]{4}-[0-9]{2}-[0-9]{2}$', STR_TO_DATE(p_datawystaw, '%Y-%m-%d'), NULL);
  SET v_platn = IF(IFNULL(p_dataplatnosci, '') REGEXP '^[0-9]{4}-[0-9]{2}-[0-9]{2}$', STR_TO_DATE(p_dataplatnosci, '%Y-%m-%d'), NULL);
  SET v_oczek = IF(IFNULL(p_oczekiwana, '') REGEXP '^[0-9]{4}-[0-9]{2}-[0-9]{2}$', STR_TO_DATE(p_oczekiwana, '%Y-%m-%d'), NULL);
  IF v_wystaw IS NULL OR v_wystaw < '1990-01-01' OR v_platn IS NULL OR v_platn < '1990-01-01'
     OR (IFNULL(p_oczekiwana, '') <> '' AND v_oczek IS NULL) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nieprawidłowa data dokumentu.';
  END IF;
  IF v_nr = '' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Wpisz numer dokumentu.';
  END IF;
  SET v_grupa = IF(IFNULL(p_grupa, '') REGEXP '^[0-9]{1,2}$', CAST(p_grupa AS UNSIGNED), 0);
  SET v_rozr = IF(IFNULL(p_rozrachunek, '1') = '0', 0, 1);
  SET v_split = IF(IFNULL(p_split, '0') = '1', 1, 0);
  SELECT nazwa, symbol INTO v_nazwa, v_symbol FROM @AUTH@.kontrah WHERE GUID = p_kontr LIMIT 1;
  IF v_nazwa IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Wybierz kontrahenta dokumentu.';
  END IF;

  IF v_own THEN
    START TRANSACTION;
  ELSE
    SAVEPOINT rozrach_dokument_sp;
  END IF;
  SET v_started = 1;

  -- The unique key of the numbers holds them against a race too.
  IF EXISTS (SELECT 1 FROM @AUTH@.opng
              WHERE nrdokfin_uq = _opng_nrdokfin_uq(v_rodzaj, v_nr, v_wystaw, 0) AND GUID <> IFNULL(p_guid, '')) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Dokument tego rodzaju o tym numerze już istnieje w tym roku.';
  END IF;
  IF IFNULL(p_guid, '') = '' THEN
    IF _sys_right_level(_opng_rodzaj_klucz(v_rodzaj)) < 2 THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak uprawnień do tworzenia dokumentów rozrachunkowych.';
    END IF;
    -- A new document of a closed period is refused as a change of a stored one is.
    CALL _opng_guard_check(0, v_rodzaj, v_wystaw, v_wystaw, v_wystaw, 0);
    SELECT IFNULL(MAX(idnuser), '') INTO v_login FROM @AUTH@.osoby WHERE GUID = v_person;
    SET v_guid = CONCAT('{', UPPER(UUID()), '}');
    -- Dated for posting from its first write: the posted mark's road,
    -- opened by this routine's right for the insert alone.
    CALL _opng_mark_road(v_guid, 1);
    INSERT INTO @AUTH@.opng (GUID, rodzaj, kontrGUID, platnikGUID, KontrNazwa, kontrsymbol, datawystaw, datasprzed,
                             datawplywu, dataplatnosci, dataplatnosci_oczekiwana, datadekretacji, nrdokfin, brutto, zaplacono,
                             CKwota, CKwotaWal, kurs, kurs_rozliczen, opis, uwagi, kontofk, gruparozrach_wymus, rozrachunek,
                             split_payment, idnuser, deleted)
      VALUES (v_guid, v_rodzaj, p_kontr, p_kontr, v_nazwa, IFNULL(v_symbol, ''), v_wystaw, v_wystaw, v_wystaw, v_platn,
              v_oczek,
              v_wystaw, v_nr, IF(v_rodzaj IN (55, 56), 0, v_signed), IF(v_rodzaj IN (55, 56), v_signed, 0),
              v_signed, v_signed, 1, 1, LEFT(IFNULL(p_opis, ''), 250), IFNULL(p_uwagi, ''), LEFT(IFNULL(p_kontofk, ''), 50), v_grupa,
              v_rozr, v_split, v_login, 0);
    CALL _opng_mark_road(v_guid, 0);
  ELSE
    SELECT GUID, rodzaj, zaksiegowana, IFNULL(NULLIF(kurs, 0), 1), ABS(IFNULL(CRozliczoneWal, 0))
      INTO v_guid, v_old_rodzaj, v_posted, v_kurs, v_rozl
      FROM @AUTH@.opng
     WHERE GUID = p_guid AND deleted = 0 AND rodzaj IN (43, 44, 45, 48, 49, 55, 56, 88, 89)
       AND (IFNULL(ugrpGUID, '') = '' OR _opng_rejestr_widzi(v_person, ugrpGUID) = 1)
     LIMIT 1 FOR UPDATE;
    IF v_guid IS NULL THEN
      SIGNAL SQLSTATE '45000'
        SET MESSAGE_TEXT = 'Nie ma takiego dokumentu rozrachunkowego albo nie masz do niego dostępu.';
    END IF;
    IF (v_old_rodzaj IN (43, 48) AND v_rodzaj NOT IN (43, 48)) OR (v_old_rodzaj IN (44, 49) AND v_rodzaj NOT IN (44, 49))
       OR (v_old_rodzaj NOT IN (43, 44, 48, 49) AND v_rodzaj <> v_old_rodzaj) THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Rodzaju zapisanego dokumentu rozrachunkowego nie można zmienić.';
    END IF;
    IF v_rozl > 0 AND (ABS(v_kwota) < v_rozl OR v_rodzaj <> v_old_rodzaj) THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Kwota dokumentu nie może być mniejsza niż kwota już rozliczona.';
    END IF;
    UPDATE @AUTH@.opng
       SET rodzaj = v_rodzaj, kontrGUID = p_kontr, platnikGUID = p_kontr, KontrNazwa = v_nazwa,
           kontrsymbol = IFNULL(v_symbol, ''), datawystaw = v_wystaw, datasprzed = v_wystaw, datawplywu = v_wystaw,
           dataplatnosci = v_platn,
           dataplatnosci_oczekiwana = v_oczek, nrdokfin = v_nr,
           brutto = IF(v_rodzaj IN (55, 56) OR v_kurs <> 1, brutto, v_signed),
           nettowal = IF(v_rodzaj NOT IN (55, 56) AND v_kurs <> 1, v_signed, nettowal),
           zaplacono = IF(v_rodzaj IN (55, 56), v_signed, zaplacono),
           CKwotaWal = v_signed, CKwota = ROUND(v_signed * v_kurs, 2),
           opis = LEFT(IFNULL(p_opis, ''), 250), uwagi = IFNULL(p_uwagi, ''), kontofk = LEFT(IFNULL(p_kontofk, ''), 50),
           gruparozrach_wymus = v_grupa, rozrachunek = v_rozr, split_payment = v_split
     WHERE GUID = v_guid;
    -- An unposted document is posted as of its issue date (the posted
    -- mark's road, opened for this write only).
    IF v_posted = 0 THEN
      CALL _opng_mark_road(v_guid, 1);
      UPDATE @AUTH@.opng SET datadekretacji = v_wystaw WHERE GUID = v_guid AND zaksiegowana = 0;
      CALL _opng_mark_road(v_guid, 0);
    END IF;
  END IF;
  IF v_own THEN
    COMMIT;
  ELSE
    RELEASE SAVEPOINT rozrach_dokument_sp;
  END IF;
  SET v_started = 0;
  SELECT v_guid AS GUID, v_rodzaj AS rodzaj, v_nr AS nrdokfin;
END
