CREATE OR REPLACE PROCEDURE fk_usuwanie(IN p_akcja VARCHAR(20), IN p_idnoper VARCHAR(38), IN p_arg1 VARCHAR(100),
                                        IN p_arg2 VARCHAR(100))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The deletion of the whole posting p_idnoper from the entries register.
  -- 'CHECK' answers in msg_err why it cannot be deleted, or '' when it can:
  -- only an administrator deletes postings; a posting with a posted or
  -- closed line, or a line dated in a closed period, is never deleted.
  -- 'DELETE' checks the same under the posting's row locks and deletes
  -- every line, each judged by the lines' guard (right, account, period),
  -- in one unit (its own transaction, or behind a savepoint inside the
  -- caller's), so a refused line leaves the whole posting; the posting's
  -- document loses its posting date and posted mark. Answers msg_err: the
  -- refusal, or "Usunięto zapisów: N." p_arg1 and p_arg2 are not used.
  -- 'CHECK.SEL' and 'DELETE.SEL' do the same at once for the documents of
  -- the session's table tmp_guidy_opng (_fk_usuwanie_sel), 'CHECK.SEL'
  -- answering 'OK' when they can go.
BEGIN
  DECLARE v_person VARCHAR(38) DEFAULT _sys_session_person();
  DECLARE v_msg VARCHAR(300) DEFAULT '';
  DECLARE v_lines INT DEFAULT 0;
  DECLARE v_own INT DEFAULT @@in_transaction = 0;
  DECLARE v_started INT DEFAULT 0;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF v_started AND v_own THEN
      ROLLBACK;
    ELSEIF v_started THEN
      ROLLBACK TO SAVEPOINT fk_usuwanie_sp;
    END IF;
    RESIGNAL;
  END;
  IF IFNULL(p_akcja, '') NOT IN ('CHECK', 'DELETE', 'CHECK.SEL', 'DELETE.SEL') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nieznana akcja procedury fk_usuwanie.';
  END IF;
  IF v_person IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak zalogowanej sesji programu.';
  END IF;
  IF p_akcja IN ('DELETE', 'DELETE.SEL') THEN
    IF v_own THEN
      START TRANSACTION;
    ELSE
      SAVEPOINT fk_usuwanie_sp;
    END IF;
    SET v_started = 1;
  END IF;

  IF p_akcja IN ('CHECK.SEL', 'DELETE.SEL') THEN
    CALL _fk_usuwanie_sel(p_akcja = 'DELETE.SEL', v_person, v_msg);
  ELSE
  SELECT COUNT(*) INTO v_lines FROM @AUTH@.zapisy WHERE idnoper = IFNULL(p_idnoper, '') FOR UPDATE;
  IF NOT EXISTS (SELECT 1 FROM @AUTH@._user_accounts WHERE osobaGUID = v_person AND Administrator = 1) THEN
    SET v_msg = 'Funkcja dostępna tylko z uprawnieniami administratora';
  ELSEIF v_lines = 0 THEN
    SET v_msg = 'Brak zapisów dekretu do usunięcia.';
  ELSEIF EXISTS (SELECT 1 FROM @AUTH@.zapisy WHERE idnoper = p_idnoper AND status <> 0) THEN
    SET v_msg = 'Dekret zawiera zapisy zaksięgowane lub zamknięte i nie podlega usunięciu.';
  ELSEIF EXISTS (SELECT 1 FROM @AUTH@.zapisy WHERE idnoper = p_idnoper
                    AND NOT _fk_data_otwarta(data_dowodu) AND NOT (Czy_Korekta = 1 AND _fk_data_otwarta(data_korekty))) THEN
    SET v_msg = 'Dekret zawiera zapisy z zamkniętego okresu i nie podlega usunięciu.';
  ELSEIF p_akcja = 'DELETE' THEN
    DELETE FROM @AUTH@.zapisy WHERE idnoper = p_idnoper;
    IF EXISTS (SELECT 1 FROM @AUTH@.opng WHERE GUID = p_idnoper) THEN
      CALL _opng_mark_road(p_idnoper, 1);
      UPDATE @AUTH@.opng SET datadekretacji = NULL, zaksiegowana = 0 WHERE GUID = p_idnoper;
      CALL _opng_mark_road(p_idnoper, 0);
    END IF;
    SET v_msg = CONCAT('Usunięto zapisów: ', v_lines, '.');
  END IF;
  END IF;

  IF v_started AND v_own THEN
    COMMIT;
  ELSEIF v_started THEN
    RELEASE SAVEPOINT fk_usuwanie_sp;
  END IF;
  SELECT v_msg AS msg_err;
END
