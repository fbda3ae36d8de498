CREATE OR REPLACE PROCEDURE kasabank_raport_zamknij(IN p_nrkasy INT, IN p_zamknij_zapisy INT, IN p_generuj_bo INT,
                                                    IN p_bo_nastepny_dzien INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- Closes the current report of the cash desk p_nrkasy, in one unit (its
  -- own transaction, or a savepoint in the caller's): the right
  -- "KS_Zamkniecie_RK" (level 1; an administrator passes) is needed; the
  -- report's row is locked first, so no station's save adds a document
  -- between the check and the close; a report without documents of the
  -- desk, or one holding a draft (tymczasowa), is refused. With
  -- p_zamknij_zapisy the report's KP, KW and BO that are not drafts get
  -- status 3 ("Zamknięta"). The next report is opened (the counter moves
  -- whatever the options); with p_generuj_bo its opening balance (kind 22)
  -- is the signed sum of the closed report, dated its last document's day
  -- (the next day with p_bo_nastepny_dzien). Answers one row: the closed
  -- report's number (Zamkniety), the next one's (Nastepny), the balance
  -- (Saldo) and the opening balance's GUID ('' when none was made).
BEGIN
  DECLARE v_nr INT DEFAULT NULL;
  DECLARE v_numer, v_next VARCHAR(50) DEFAULT NULL;
  DECLARE v_symbol VARCHAR(38) DEFAULT NULL;
  DECLARE v_mask VARCHAR(100) DEFAULT NULL;
  DECLARE v_count, v_drafts INT DEFAULT 0;
  DECLARE v_sum DECIMAL(19,4) DEFAULT 0;
  DECLARE v_last DATE DEFAULT NULL;
  DECLARE v_bo VARCHAR(38) DEFAULT '';
  DECLARE v_txn INT DEFAULT (@@in_transaction = 0);
  DECLARE v_text VARCHAR(300);
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF v_txn THEN
      ROLLBACK;
    ELSE
      ROLLBACK TO SAVEPOINT kasabank_raport_zamknij;
    END IF;
    DELETE FROM @AUTH@._opng_mark_roads WHERE connection_id = CONNECTION_ID();
    RESIGNAL;
  END;
  IF _sys_session_person() IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak zalogowanej sesji programu na tym połączeniu.';
  END IF;
  IF _sys_right_level('KS_Zamkniecie_RK') < 1 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak uprawnienia: KS_Zamkniecie_RK\rOperacja anulowana.';
  END IF;
  IF v_txn THEN
    START TRANSACTION;
  ELSE
    SAVEPOINT kasabank_raport_zamknij;
  END IF;
  SELECT nr, nrraportu INTO v_nr, v_numer FROM @AUTH@._kasy_raporty
   WHERE nrkasy = p_nrkasy AND zamkniety = 0 ORDER BY nr DESC LIMIT 1 FOR UPDATE;
  SELECT COUNT(*), IFNULL(SUM(tymczasowa <> 0), 0), IFNULL(SUM(IF(tymczasowa = 0, zaplacono, 0)), 0),
         MAX(IF(tymczasowa = 0, datawystaw, NULL))
    INTO v_count, v_drafts, v_sum, v_last
    FROM @AUTH@.opng
   WHERE nrkasy = p_nrkasy AND nrraportu = v_numer AND rodzaj IN (20, 21, 22) AND deleted = 0
   LOCK IN SHARE MODE;
  IF v_nr IS NULL OR v_count = 0 THEN
    SET v_text = CONCAT('Brak zapisów w bieżącym raporcie (nr. ', IFNULL(v_numer, ''), '),\r\noperacja zostanie przerwana');
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_text;
  END IF;
  IF v_drafts > 0 THEN
    SET v_text = CONCAT('Raport kasowy nr ', v_numer,
                        ' zawiera dokumenty oczekujące na zatwierdzenie.\r\nZatwierdź je przed zamknięciem raportu.');
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_text;
  END IF;
  IF p_zamknij_zapisy THEN
    INSERT IGNORE INTO @AUTH@._opng_mark_roads (connection_id, GUID)
      SELECT CONNECTION_ID(), GUID FROM @AUTH@.opng
       WHERE nrkasy = p_nrkasy AND nrraportu = v_numer AND rodzaj IN (20, 21, 22) AND tymczasowa = 0;
    UPDATE @AUTH@.opng SET status = 3
     WHERE nrkasy = p_nrkasy AND nrraportu = v_numer AND rodzaj IN (20, 21, 22) AND tymczasowa = 0;
    DELETE FROM @AUTH@._opng_mark_roads WHERE connection_id = CONNECTION_ID();
  END IF;
  UPDATE @AUTH@._kasy_raporty SET zamkniety = 1, zamknal = _sys_session_person(), czas_zamkniecia = SYSDATE()
   WHERE nrkasy = p_nrkasy AND nr = v_nr;
  -- The next report, numbered by kind 22's mask with the next counter.
  SELECT MAX(symbol) INTO v_symbol FROM @AUTH@.kasy WHERE idn = p_nrkasy;
  SELECT mask INTO v_mask FROM @AUTH@.operdoc WHERE rodzaj = 22 LIMIT 1;
  SET v_last = IFNULL(v_last, CURDATE());
  IF p_generuj_bo AND p_bo_nastepny_dzien THEN
    SET v_last = v_last + INTERVAL 1 DAY;
  END IF;
  SET v_next = _numdok_fill(_numdok_template(v_mask, v_last, p_nrkasy, IFNULL(v_symbol, ''), '', '', 0, '', ''), v_nr + 1);
  INSERT INTO @AUTH@._kasy_raporty (nrkasy, nr, nrraportu, data_otwarcia) VALUES (p_nrkasy, v_nr + 1, v_next, v_last);
  IF p_generuj_bo THEN
    SET v_bo = CONCAT('{', UPPER(UUID()), '}');
    INSERT INTO @AUTH@.opng (GUID, rodzaj, grupaoper, nrkasy, nrraportu, datawystaw, zaplacono, kurs, opis,
                             rozrachunek, dzial)
      VALUES (v_bo, 22, 6, p_nrkasy, v_next, v_last, v_sum, 1, CONCAT('BO z raportu ', v_numer), 0, 1);
  END IF;
  IF v_txn THEN
    COMMIT;
  END IF;
  SELECT v_numer AS Zamkniety, v_next AS Nastepny, v_sum AS Saldo, v_bo AS GUID;
END
