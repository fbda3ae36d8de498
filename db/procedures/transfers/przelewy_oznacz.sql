CREATE OR REPLACE PROCEDURE przelewy_oznacz(IN p_guid VARCHAR(38), IN p_bank INT, IN p_kwota DECIMAL(19,4),
                                            IN p_przenies INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- Marks one document as sent by transfer from the own bank account
  -- p_bank for the amount p_kwota: wyslano_przelew = the account,
  -- status_przelewu 2 (sent) when the amount covers what remains to pay,
  -- 1 (partly sent) when it is less. The settlement itself is not touched:
  -- the document stays in settlements (rozrachunek) and is settled when
  -- the bank statement's payment is paired with it. With p_przenies an
  -- unposted outgoing bank line (kind 37) issued in the last two days
  -- moves to the target account (nrkasy). Needs the right "Zelto_Przelewy"
  -- (level 1), a document the session's person sees, that is subject to
  -- settlement and left to pay in its settlement currency (a payable, or a
  -- kind-37 line), an active
  -- own account, and an amount above 0 and not above what remains. One
  -- unit (its own transaction or a savepoint in the caller's); a log entry
  -- "Wykonanie przelewu do banku" (place 4000, action 121). Answers Status.
BEGIN
  DECLARE v_rodzaj INT DEFAULT NULL;
  DECLARE v_pozostalo DECIMAL(19,4) DEFAULT 0;
  DECLARE v_status INT DEFAULT 2;
  DECLARE v_txn INT DEFAULT (@@in_transaction = 0);
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF v_txn THEN
      ROLLBACK;
    ELSE
      ROLLBACK TO SAVEPOINT przelewy_oznacz;
    END IF;
    DELETE FROM @AUTH@._opng_mark_roads WHERE connection_id = CONNECTION_ID();
    RESIGNAL;
  END;
  IF _sys_session_person() IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak zalogowanej sesji programu na tym połączeniu.';
  END IF;
  IF _sys_right_level('Zelto_Przelewy') < 1 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak uprawnienia: Zelto_Przelewy\rOperacja anulowana.';
  END IF;
  IF NOT EXISTS (SELECT 1 FROM @AUTH@.banki WHERE Idn = p_bank AND nieaktywna = 0) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie określono banku, z którego mam dokonać przelewów';
  END IF;
  IF v_txn THEN
    START TRANSACTION;
  ELSE
    SAVEPOINT przelewy_oznacz;
  END IF;
  SELECT rodzaj, IF((kurs_rozliczen = 0 AND rodzaj NOT IN (20, 21, 36, 37)) OR To_RK, 0,
                     IF(CWN, CKwotaWal, -CKwotaWal) - CRozliczoneWal) INTO v_rodzaj, v_pozostalo
    FROM @AUTH@.opng
   WHERE GUID = p_guid AND deleted = 0 AND rozrachunek = 1 AND tymczasowa = 0
     AND (IFNULL(ugrpGUID, '') = '' OR _opng_rejestr_widzi(_sys_session_person(), ugrpGUID) <> 0)
   LIMIT 1 FOR UPDATE;
  IF v_rodzaj IS NULL OR NOT (v_pozostalo <= -0.005 OR (v_pozostalo >= 0.005 AND v_rodzaj = 37)) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Dokumentu nie ma albo nie ma w nim nic do zapłacenia przelewem.';
  END IF;
  IF p_kwota IS NULL OR p_kwota < 0.005 OR p_kwota > ABS(v_pozostalo) + 0.005 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Kwota przelewu musi być większa od zera i nie większa od pozostałej do zapłaty.';
  END IF;
  IF p_kwota < ABS(v_pozostalo) - 0.005 THEN
    SET v_status = 1;
  END IF;
  INSERT IGNORE INTO @AUTH@._opng_mark_roads (connection_id, GUID) VALUES (CONNECTION_ID(), p_guid);
  UPDATE @AUTH@.opng
     SET wyslano_przelew = p_bank, status_przelewu = v_status,
         nrkasy = IF(p_przenies <> 0 AND rodzaj = 37 AND zaksiegowana = 0
                     AND datawystaw >= DATE_SUB(CURRENT_DATE, INTERVAL 2 DAY), p_bank, nrkasy)
   WHERE GUID = p_guid;
  DELETE FROM @AUTH@._opng_mark_roads WHERE connection_id = CONNECTION_ID();
  INSERT INTO @AUTH@.`log` (miejsce, czynnosc, info, GUIDlink, table_link)
    VALUES (4000, 121, 'Wykonanie przelewu do banku', p_guid, 'opng');
  IF v_txn THEN
    COMMIT;
  ELSE
    RELEASE SAVEPOINT przelewy_oznacz;
  END IF;
  SELECT v_status AS Status;
END
