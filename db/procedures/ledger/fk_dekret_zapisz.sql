CREATE OR REPLACE PROCEDURE fk_dekret_zapisz(IN p_idnoper VARCHAR(38), IN p_rok INT, IN p_linie LONGTEXT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- Saves the posting p_idnoper of the fiscal year p_rok as the lines
  -- p_linie give it (a JSON array, one object per line: GUID, lp, konto,
  -- stronaWN, kwota, opis, data_dowodu, data_oper, data_ksiegowania,
  -- data_korekty, Czy_Korekta, numer_dok, RodzajDowodu, idnwaluty,
  -- kurs_waluty, rodzaj_fk, katcol0..katcol9, wzordekr, Id_Obcy; amounts
  -- and dates as text): its temporary lines are replaced by these, every
  -- line judged by the lines' guard (right, account, open date; a posted
  -- or closed line is never replaced), in one unit (its own transaction,
  -- or behind a savepoint inside the caller's), so a refused or broken save
  -- leaves the posting as it was. Refused:
  --  - a posting with posted or closed lines, or of another fiscal year;
  --  - a posting that does not balance (_fk_dekret_roznica 0.001 or more):
  --    "Błąd edycji!\r\rDane muszą się bilansować".
  -- The document of the posting (opng, GUID = p_idnoper) takes the latest
  -- date of the lines as its posting date and the posted mark, or loses
  -- both when no line is left.
  -- Answers Zapisy (lines saved), SumaWN and SumaMA.
BEGIN
  DECLARE v_own INT DEFAULT @@in_transaction = 0;
  DECLARE v_started INT DEFAULT 0;
  DECLARE v_lines INT DEFAULT 0;
  DECLARE v_last DATE DEFAULT NULL;
  DECLARE v_wn DECIMAL(19,4) DEFAULT 0;
  DECLARE v_ma DECIMAL(19,4) DEFAULT 0;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF v_started AND v_own THEN
      ROLLBACK;
    ELSEIF v_started THEN
      ROLLBACK TO SAVEPOINT fk_dekret_zapisz_sp;
    END IF;
    RESIGNAL;
  END;
  IF _sys_session_person() IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak zalogowanej sesji programu.';
  END IF;
  IF IFNULL(p_idnoper, '') = '' OR CHAR_LENGTH(p_idnoper) > 38 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Niepoprawny identyfikator dekretu.';
  END IF;
  IF p_linie IS NULL OR NOT JSON_VALID(p_linie) OR JSON_TYPE(p_linie) <> 'ARRAY' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Niepoprawne pozycje dekretu.';
  END IF;
  IF v_own THEN
    START TRANSACTION;
  ELSE
    SAVEPOINT fk_dekret_zapisz_sp;
  END IF;
  SET v_started = 1;

  IF EXISTS (SELECT 1 FROM @AUTH@.zapisy WHERE idnoper = p_idnoper AND status <> 0 FOR UPDATE) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Dekret zawiera zapisy zaksięgowane lub zamknięte i nie podlega edycji.';
  END IF;
  IF EXISTS (SELECT 1 FROM @AUTH@.zapisy WHERE idnoper = p_idnoper AND rok <> p_rok FOR UPDATE) THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'UWAGA\rDokument ten został zapisany do innego roku obrach. i nie podlega edycji!';
  END IF;
  DELETE FROM @AUTH@.zapisy WHERE idnoper = p_idnoper;
  INSERT INTO @AUTH@.zapisy (GUID, idnoper, lp, status, status_flag, rodzaj_fk, konto, stronaWN, kwota, opis,
                             data_dowodu, data_oper, data_ksiegowania, data_korekty, Czy_Korekta, numer_dok,
                             RodzajDowodu, rok, nr_dekretu, nr_pozycji, idnwaluty, kurs_waluty, katcol0, katcol1,
                             katcol2, katcol3, katcol4, katcol5, katcol6, katcol7, katcol8, katcol9, wzordekr, Id_Obcy)
  SELECT IF(IFNULL(j.GUID, '') = '', CONCAT('{', UPPER(UUID()), '}'), j.GUID), p_idnoper, IFNULL(j.lp, 0), 0, 0,
         IFNULL(j.rodzaj_fk, 3), IFNULL(j.konto, ''), IFNULL(j.stronaWN, 0) <> 0, IFNULL(j.kwota, 0),
         IFNULL(j.opis, ''), j.data_dowodu, j.data_oper, j.data_ksiegowania, j.data_korekty,
         IFNULL(j.Czy_Korekta, 0) <> 0, IFNULL(j.numer_dok, ''), IFNULL(j.RodzajDowodu, ''), p_rok, 0, 0,
         IFNULL(j.idnwaluty, 1), IFNULL(j.kurs_waluty, 1), IFNULL(j.k0, 0), IFNULL(j.k1, 0), IFNULL(j.k2, 0),
         IFNULL(j.k3, 0), IFNULL(j.k4, 0), IFNULL(j.k5, 0), IFNULL(j.k6, 0), IFNULL(j.k7, 0), IFNULL(j.k8, 0),
         IFNULL(j.k9, 0), IFNULL(j.wzordekr, ''), IFNULL(j.Id_Obcy, '')
    FROM JSON_TABLE(p_linie, '$[*]' COLUMNS (
           GUID VARCHAR(38) PATH '$.GUID' NULL ON EMPTY NULL ON ERROR,
           lp INT PATH '$.lp' NULL ON EMPTY,
           konto VARCHAR(50) PATH '$.konto' NULL ON EMPTY,
           stronaWN INT PATH '$.stronaWN' NULL ON EMPTY,
           kwota DECIMAL(19,4) PATH '$.kwota' NULL ON EMPTY,
           opis VARCHAR(250) PATH '$.opis' NULL ON EMPTY,
           data_dowodu DATE PATH '$.data_dowodu' NULL ON EMPTY,
           data_oper DATE PATH '$.data_oper' NULL ON EMPTY,
           data_ksiegowania DATETIME PATH '$.data_ksiegowania' NULL ON EMPTY,
           data_korekty DATE PATH '$.data_korekty' NULL ON EMPTY,
           Czy_Korekta INT PATH '$.Czy_Korekta' NULL ON EMPTY,
           numer_dok VARCHAR(38) PATH '$.numer_dok' NULL ON EMPTY,
           RodzajDowodu VARCHAR(20) PATH '$.RodzajDowodu' NULL ON EMPTY,
           idnwaluty INT PATH '$.idnwaluty' NULL ON EMPTY,
           kurs_waluty DECIMAL(19,4) PATH '$.kurs_waluty' NULL ON EMPTY,
           rodzaj_fk INT PATH '$.rodzaj_fk' NULL ON EMPTY,
           k0 INT PATH '$.katcol0' NULL ON EMPTY, k1 INT PATH '$.katcol1' NULL ON EMPTY,
           k2 INT PATH '$.katcol2' NULL ON EMPTY, k3 INT PATH '$.katcol3' NULL ON EMPTY,
           k4 INT PATH '$.katcol4' NULL ON EMPTY, k5 INT PATH '$.katcol5' NULL ON EMPTY,
           k6 INT PATH '$.katcol6' NULL ON EMPTY, k7 INT PATH '$.katcol7' NULL ON EMPTY,
           k8 INT PATH '$.katcol8' NULL ON EMPTY, k9 INT PATH '$.katcol9' NULL ON EMPTY,
           wzordekr VARCHAR(50) PATH '$.wzordekr' NULL ON EMPTY,
           Id_Obcy VARCHAR(38) PATH '$.Id_Obcy' NULL ON EMPTY)) j;
  SET v_lines = ROW_COUNT();
  IF ABS(_fk_dekret_roznica(p_idnoper)) >= 0.001 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Błąd edycji!\r\rDane muszą się bilansować';
  END IF;
  SELECT IFNULL(SUM(IF(stronaWN = 1, kwota, 0)), 0), IFNULL(SUM(IF(stronaWN = 0, kwota, 0)), 0), MAX(data_dowodu)
    INTO v_wn, v_ma, v_last FROM @AUTH@.zapisy WHERE idnoper = p_idnoper;
  IF EXISTS (SELECT 1 FROM @AUTH@.opng WHERE GUID = p_idnoper) THEN
    CALL _opng_mark_road(p_idnoper, 1);
    UPDATE @AUTH@.opng SET datadekretacji = v_last, zaksiegowana = IF(v_lines > 0, 1, 0) WHERE GUID = p_idnoper;
    CALL _opng_mark_road(p_idnoper, 0);
  END IF;
  IF v_own THEN
    COMMIT;
  ELSE
    RELEASE SAVEPOINT fk_dekret_zapisz_sp;
  END IF;
  SELECT v_lines AS Zapisy, v_wn AS SumaWN, v_ma AS SumaMA;
END
