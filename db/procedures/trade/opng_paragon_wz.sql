CREATE OR REPLACE PROCEDURE opng_paragon_wz(IN p_action VARCHAR(40), IN p_a1 VARCHAR(100), IN p_receipt VARCHAR(38),
                                           IN p_wz VARCHAR(38), IN p_a4 VARCHAR(100))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- A receipt (kinds 0 and 2) made for goods a WZ (kind 10) had already
  -- issued takes that WZ's positions over, as an invoice for warehouse
  -- documents does: the positions no document has taken yet get the
  -- receipt's idn and GUID (IdnWZ, idnwz_guid), so the WZ no longer counts
  -- as issued without a sales document. Stock and values do not change.
  --   'Paragon.Attach.WZ.SELECT': the WZ the receipt may take (not deleted,
  --     not temporary, at least one position not taken, issued from the
  --     receipt's warehouse on or before its issue date, of its counterparty
  --     when it has one), newest first, at most 500 rows: GUID, NrDokMag,
  --     Data, Kontrahent, Pozycji, Wartosc.
  --   'Paragon.Attach.WZ.from.GUID': the WZ p_wz attached in one transaction
  --     with an activity-log row; one row Wynik (1 attached, 0 refused) and
  --     Komunikat.
  -- Both only for a receipt the session's person sees in the register and
  -- not held by another station's edit; the attach is refused inside an
  -- open transaction and without a logged program session.
body: BEGIN
  DECLARE v_person VARCHAR(38);
  DECLARE v_rodzaj INT DEFAULT NULL;
  DECLARE v_idn INT;
  DECLARE v_group VARCHAR(38);
  DECLARE v_kontr VARCHAR(38);
  DECLARE v_magazyn INT;
  DECLARE v_data DATE;
  DECLARE v_lock INT;
  DECLARE v_nr VARCHAR(100);
  DECLARE v_wz_nr VARCHAR(100) DEFAULT NULL;
  DECLARE v_taken INT DEFAULT 0;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF NOT (@@in_transaction = 0) THEN
      ROLLBACK;
    END IF;
    RESIGNAL;
  END;

  IF IFNULL(p_action, '') NOT IN ('Paragon.Attach.WZ.SELECT', 'Paragon.Attach.WZ.from.GUID') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'opng_paragon_wz: nieznana operacja.';
  END IF;
  IF p_action = 'Paragon.Attach.WZ.from.GUID' THEN
    CALL _sys_own_change('Dokumentu WZ nie podpina się wewnątrz otwartej transakcji.');
    START TRANSACTION;
  END IF;
  SET v_person = _sys_session_person();
  IF v_person IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak zalogowanej sesji programu na tym połączeniu.';
  END IF;
  IF p_action = 'Paragon.Attach.WZ.from.GUID' THEN
    SELECT rodzaj, idn, ugrpGUID, kontrGUID, zmagazynu, datawystaw, IFNULL(LockFlag, 0), nrdokfin
      INTO v_rodzaj, v_idn, v_group, v_kontr, v_magazyn, v_data, v_lock, v_nr
      FROM @AUTH@.opng WHERE GUID = p_receipt AND deleted = 0 AND nrdokfin <> 'LOCKED' LIMIT 1 FOR UPDATE;
  ELSE
    SELECT rodzaj, idn, ugrpGUID, kontrGUID, zmagazynu, datawystaw, IFNULL(LockFlag, 0), nrdokfin
      INTO v_rodzaj, v_idn, v_group, v_kontr, v_magazyn, v_data, v_lock, v_nr
      FROM @AUTH@.opng WHERE GUID = p_receipt AND deleted = 0 AND nrdokfin <> 'LOCKED' LIMIT 1;
  END IF;
  IF v_rodzaj IS NULL OR v_rodzaj NOT IN (0, 2) OR NOT _opng_rejestr_widzi(v_person, v_group) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie ma takiego paragonu.';
  END IF;

  IF p_action = 'Paragon.Attach.WZ.SELECT' THEN
    SELECT N.GUID, IF(N.nrdokmag <> '', N.nrdokmag, N.nrdokfin) AS NrDokMag, N.datawystaw AS Data,
           N.kontrsymbol AS Kontrahent, COUNT(*) AS Pozycji, CAST(SUM(P.wartnet) AS DECIMAL(19,2)) AS Wartosc
      FROM @AUTH@.opng N JOIN @AUTH@.oppo P ON P.GUIDNg = N.GUID
     WHERE N.rodzaj = 10 AND N.deleted = 0 AND N.tymczasowa = 0 AND N.zmagazynu = v_magazyn
       AND N.datawystaw <= v_data AND (v_kontr = '' OR N.kontrGUID = v_kontr)
       AND P.IdnWZ = 0 AND P.idnwz_guid = ''
     GROUP BY N.GUID
     ORDER BY N.datawystaw DESC, N.idn DESC
     LIMIT 500;
    LEAVE body;
  END IF;

  IF v_lock <> 0 THEN
    ROLLBACK;
    SELECT 0 AS Wynik, 'Dokument ten jest już używany przez innego użytkownika systemu' AS Komunikat;
    LEAVE body;
  END IF;
  SELECT IF(N.nrdokmag <> '', N.nrdokmag, N.nrdokfin) INTO v_wz_nr
    FROM @AUTH@.opng N
   WHERE N.GUID = p_wz AND N.rodzaj = 10 AND N.deleted = 0 AND N.tymczasowa = 0 AND N.zmagazynu = v_magazyn
     AND N.datawystaw <= v_data AND (v_kontr = '' OR N.kontrGUID = v_kontr) AND IFNULL(N.LockFlag, 0) = 0
   LIMIT 1 FOR UPDATE;
  IF v_wz_nr IS NULL THEN
    ROLLBACK;
    SELECT 0 AS Wynik, 'Tego dokumentu WZ nie można podpiąć do paragonu.' AS Komunikat;
    LEAVE body;
  END IF;
  UPDATE @AUTH@.oppo SET IdnWZ = v_idn, idnwz_guid = p_receipt
   WHERE GUIDNg = p_wz AND IdnWZ = 0 AND idnwz_guid = '';
  SET v_taken = ROW_COUNT();
  IF v_taken = 0 THEN
    ROLLBACK;
    SELECT 0 AS Wynik, 'Pozycje tego dokumentu WZ zostały już przejęte przez inny dokument.' AS Komunikat;
    LEAVE body;
  END IF;
  INSERT INTO @AUTH@.log_entries (useridn, osobaguid, miejsce, czynnosc, GUIDlink, table_link, ip, info)
    VALUES ('', v_person, 2000, 130, p_receipt, 'opng', '',
            CONCAT('Podpięcie WZ ', v_wz_nr, ' do paragonu ', v_nr, ' (pozycji: ', v_taken, ')'));
  COMMIT;
  SELECT 1 AS Wynik, CONCAT('Podpięto dokument ', v_wz_nr, ' (pozycji: ', v_taken, ').') AS Komunikat;
END
