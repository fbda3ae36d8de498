CREATE OR REPLACE PROCEDURE _opng_rejestr_usun(p_guid VARCHAR(38), p_korekta INT, OUT p_msg VARCHAR(250))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The deletion of a document of the operations register, in one
  -- transaction of its own (refused inside the caller's transaction, so
  -- that nothing of it can be rolled back or committed by another's work):
  -- the document is marked deleted (it goes to the register's bin) and the
  -- activity log gets an entry of place 2000, action 4. p_msg answers 'OK'
  -- or the reason of a refusal, and nothing is changed then:
  --  - the document must be one the session's person sees in the register;
  --  - the person needs level 5 of the rights key of the document's kind
  --    (_opng_rodzaj_klucz);
  --  - an invoice to goods notes (FVRUdoWZ) that positions of other
  --    documents point at is never deleted;
  --  - a posted document and one open for editing elsewhere are kept;
  --  - with p_korekta 0: the document's value and payments must be zero,
  --    and a correction's positions zero in VAT and gross, a stock-taking's
  --    in quantity, any other document must have no positions at all;
  --  - with p_korekta 1 (the deletion of an edit-copy correction): the
  --    document must be a correction with calculation version 3 or more;
  --    its values do not stop it.
BEGIN
  DECLARE v_person VARCHAR(38) DEFAULT _sys_session_person();
  DECLARE v_found INT DEFAULT 0;
  DECLARE v_idn INT;
  DECLARE v_rodzaj INT;
  DECLARE v_ugrp VARCHAR(38);
  DECLARE v_tymcz INT;
  DECLARE v_fvrudowz INT;
  DECLARE v_ksieg INT;
  DECLARE v_lock DATETIME;
  DECLARE v_kwota DECIMAL(20, 4);
  DECLARE v_calc INT;
  DECLARE v_nr VARCHAR(100);
  DECLARE v_klucz VARCHAR(50);
  DECLARE v_klasa INT;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    ROLLBACK;
    RESIGNAL;
  END;
  CALL _sys_own_change('Dokumentu nie można usunąć wewnątrz otwartej transakcji.');
  SET p_msg = 'OK';
  START TRANSACTION;
  SELECT 1, idn, rodzaj, ugrpGUID, tymczasowa, FVRUdoWZ, zaksiegowana, LockFlag, ABS(brutto) + ABS(zaplacono),
         Calc_Ver, nrdokfin
    INTO v_found, v_idn, v_rodzaj, v_ugrp, v_tymcz, v_fvrudowz, v_ksieg, v_lock, v_kwota, v_calc, v_nr
    FROM @AUTH@.opng WHERE GUID = p_guid AND deleted = 0 ORDER BY idn LIMIT 1 FOR UPDATE;
  SET v_klucz = _opng_rodzaj_klucz(v_rodzaj);
  SET v_klasa = _opng_rodzaj_klasa(v_rodzaj);
  IF v_found = 0 OR v_tymcz >= 2 OR _opng_rejestr_widzi(v_person, v_ugrp) = 0 THEN
    SET p_msg = 'Nie znaleziono dokumentu w rejestrze operacji.';
  ELSEIF _sys_logon_level(v_person, v_klucz) < 5 THEN
    SET p_msg = CONCAT('Brak uprawnienia do usuwania dokumentu ("', v_klucz, '").');
  ELSEIF v_fvrudowz > 0
         AND EXISTS (SELECT 1 FROM @AUTH@.oppo WHERE (idnOperfin = v_idn OR idnwz_guid = p_guid) AND GUIDNg <> p_guid) THEN
    SET p_msg = 'Dokument posiada podpięte dokumenty magazynowe i nie może być usunięty!';
  ELSEIF v_ksieg <> 0 THEN
    SET p_msg = 'Nie mogę usunąć tej operacji, gdyż jej wartość jest niezerowa lub jest zadekretowana.';
  ELSEIF v_lock IS NOT NULL AND v_lock > 0 THEN
    SET p_msg = 'Dokument jest otwarty do edycji i nie może być teraz usunięty.';
  ELSEIF p_korekta <> 0 THEN
    IF v_klasa <> 1 OR v_calc < 3 THEN
      SET p_msg = 'Dokument nie jest korektą kopii edycyjnej.';
    END IF;
  ELSEIF v_kwota >= 0.00001 THEN
    SET p_msg = 'Nie mogę usunąć tej operacji, gdyż jej wartość jest niezerowa lub jest zadekretowana.';
  ELSEIF v_klasa = 1 THEN
    IF (SELECT IFNULL(SUM(ABS(wartvat) + ABS(wartbrt)), 0) FROM @AUTH@.oppo WHERE GUIDNg = p_guid) <> 0 THEN
      SET p_msg = 'Pozycje korekty mają niezerowe wartości: dokumentu nie można usunąć.';
    END IF;
  ELSEIF v_klasa = 2 THEN
    IF (SELECT IFNULL(SUM(ilosc), 0) FROM @AUTH@.oppo WHERE GUIDNg = p_guid) <> 0 THEN
      SET p_msg = 'Pozycje inwentaryzacji mają niezerowe ilości: dokumentu nie można usunąć.';
    END IF;
  ELSEIF EXISTS (SELECT 1 FROM @AUTH@.oppo WHERE GUIDNg = p_guid) THEN
    SET p_msg = 'Dokument ma pozycje: nie można go usunąć.';
  END IF;
  IF p_msg <> 'OK' THEN
    ROLLBACK;
  ELSE
    UPDATE @AUTH@.opng SET deleted = 1, `localtime` = NOW() WHERE GUID = p_guid AND deleted = 0;
    INSERT INTO @AUTH@.log_entries (miejsce, czynnosc, GUIDlink, table_link, ip, useridn, info)
    VALUES (2000, 4, p_guid, 'opng', SUBSTRING_INDEX(USER(), '@', -1),
            IFNULL((SELECT idnuser FROM @AUTH@.osoby WHERE GUID = v_person LIMIT 1), ''),
            LEFT(CONCAT('Usunięcie dokumentu ', IFNULL(v_nr, '')), 250));
    COMMIT;
  END IF;
END
