CREATE OR REPLACE PROCEDURE opng_korekta_uproszczona(
    IN p_guid VARCHAR(38), IN p_rodzajdowodu VARCHAR(50), IN p_opis TEXT, IN p_wzordekr VARCHAR(50),
    IN p_data_vat DATE, IN p_rv_id INT, IN p_kat0 INT, IN p_kat1 INT, IN p_kat2 INT, IN p_kat3 INT, IN p_kat4 INT,
    IN p_split_payment INT, IN p_datarozliczenia DATE, IN p_nrwewn VARCHAR(100), IN p_nrdokfin VARCHAR(100),
    IN p_nr_list_przewozowy VARCHAR(100), IN p_uwagi TEXT, IN p_dotyczy TEXT, IN p_dataplatnosci DATE,
    IN p_sposobplatn INT, IN p_info1 TEXT, IN p_kategorie_do_pozycji INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- "Uproszczona korekta danych" of the operations register: a few header
  -- fields of a stored document (not deleted, not a number's placeholder,
  -- one the session's person sees in the register) written as given, for a
  -- person with level 4 on the kind's key, in one transaction of its own
  -- with an activity-log row (place 2000, action 5) naming the fields that
  -- changed (an empty text and none, no number and 0 are the same). With p_kategorie_do_pozycji 1 each category that is neither 0
  -- nor -1 goes into every position of the document too. Answers one row:
  -- Wynik 1 written, 0 no such document, 3 no right; Komunikat the text for
  -- the user. Refused inside the caller's transaction.
BEGIN
  DECLARE v_person VARCHAR(38) DEFAULT _sys_session_person();
  DECLARE v_found INT DEFAULT 0;
  DECLARE v_rodzaj INT;
  DECLARE v_ugrp VARCHAR(38);
  DECLARE v_key VARCHAR(50);
  DECLARE v_changed TEXT DEFAULT '';
  DECLARE v_result INT DEFAULT 1;
  DECLARE v_text VARCHAR(500) DEFAULT '';
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    ROLLBACK;
    RESIGNAL;
  END;
  CALL _sys_own_change('Dokumentu nie zmienia się wewnątrz otwartej transakcji.');
  START TRANSACTION;
  SELECT 1, rodzaj, ugrpGUID, _opng_rodzaj_klucz(rodzaj),
         CONCAT_WS(', ',
           IF(BINARY IFNULL(RodzajDowodu, '') = BINARY IFNULL(p_rodzajdowodu, ''), NULL, 'RodzajDowodu'), IF(BINARY IFNULL(opis, '') = BINARY IFNULL(p_opis, ''), NULL, 'opis'),
           IF(BINARY IFNULL(wzordekr, '') = BINARY IFNULL(p_wzordekr, ''), NULL, 'wzordekr'), IF(data_vat <=> p_data_vat, NULL, 'data_vat'),
           IF(IFNULL(RV_Id, 0) = IFNULL(p_rv_id, 0), NULL, 'RV_Id'), IF(KatCol0 <=> p_kat0, NULL, 'KatCol0'),
           IF(KatCol1 <=> p_kat1, NULL, 'KatCol1'), IF(KatCol2 <=> p_kat2, NULL, 'KatCol2'),
           IF(KatCol3 <=> p_kat3, NULL, 'KatCol3'), IF(KatCol4 <=> p_kat4, NULL, 'KatCol4'),
           IF(IFNULL(split_payment, 0) = IFNULL(p_split_payment, 0), NULL, 'split_payment'),
           IF(datarozliczenia <=> p_datarozliczenia, NULL, 'datarozliczenia'),
           IF(BINARY IFNULL(nrwewn, '') = BINARY IFNULL(p_nrwewn, ''), NULL, 'nrwewn'), IF(BINARY IFNULL(nrdokfin, '') = BINARY IFNULL(p_nrdokfin, ''), NULL, 'nrdokfin'),
           IF(BINARY IFNULL(nr_list_przewozowy, '') = BINARY IFNULL(p_nr_list_przewozowy, ''), NULL, 'nr_list_przewozowy'),
           IF(BINARY IFNULL(uwagi, '') = BINARY IFNULL(p_uwagi, ''), NULL, 'uwagi'), IF(BINARY IFNULL(dotyczy, '') = BINARY IFNULL(p_dotyczy, ''), NULL, 'dotyczy'),
           IF(dataplatnosci <=> p_dataplatnosci, NULL, 'dataplatnosci'),
           IF(IFNULL(sposobplatn, 0) = IFNULL(p_sposobplatn, 0), NULL, 'sposobplatn'), IF(BINARY IFNULL(info1, '') = BINARY IFNULL(p_info1, ''), NULL, 'info1'))
    INTO v_found, v_rodzaj, v_ugrp, v_key, v_changed
    FROM @AUTH@.opng
   WHERE GUID = p_guid AND deleted = 0 AND nrdokfin <> 'LOCKED' AND tymczasowa < 2
   ORDER BY idn LIMIT 1 FOR UPDATE;
  IF v_found = 0 OR _opng_rejestr_widzi(v_person, v_ugrp) = 0 THEN
    SET v_result = 0, v_text = 'Nie znaleziono dokumentu w rejestrze operacji.';
  ELSEIF _sys_logon_level(v_person, v_key) < 4 THEN
    SET v_result = 3,
        v_text = CONCAT('Nie masz uprawnień do zmiany dokumentów tego rodzaju.\r\nMiejsce uprawnienia:\r\n"',
                        v_key, '"');
  END IF;
  IF v_result = 1 THEN
    UPDATE @AUTH@.opng
       SET RodzajDowodu = p_rodzajdowodu, opis = p_opis, wzordekr = p_wzordekr, data_vat = p_data_vat,
           RV_Id = p_rv_id, KatCol0 = p_kat0, KatCol1 = p_kat1, KatCol2 = p_kat2, KatCol3 = p_kat3,
           KatCol4 = p_kat4, split_payment = p_split_payment, datarozliczenia = p_datarozliczenia,
           nrwewn = p_nrwewn, nrdokfin = p_nrdokfin, nr_list_przewozowy = p_nr_list_przewozowy, uwagi = p_uwagi,
           dotyczy = p_dotyczy, dataplatnosci = p_dataplatnosci, sposobplatn = p_sposobplatn, info1 = p_info1
     WHERE GUID = p_guid;
    IF p_kategorie_do_pozycji = 1 THEN
      UPDATE @AUTH@.oppo
         SET kat0 = IF(p_kat0 IN (0, -1), kat0, p_kat0), kat1 = IF(p_kat1 IN (0, -1), kat1, p_kat1),
             kat2 = IF(p_kat2 IN (0, -1), kat2, p_kat2), kat3 = IF(p_kat3 IN (0, -1), kat3, p_kat3),
             kat4 = IF(p_kat4 IN (0, -1), kat4, p_kat4)
       WHERE GUIDNg = p_guid;
    END IF;
    INSERT INTO @AUTH@.log_entries (miejsce, czynnosc, GUIDlink, table_link, ip, useridn, info)
    VALUES (2000, 5, p_guid, 'opng', SUBSTRING_INDEX(USER(), '@', -1),
            IFNULL((SELECT idnuser FROM @AUTH@.osoby WHERE GUID = v_person LIMIT 1), ''),
            LEFT(CONCAT('Uproszczona korekta danych: ', IF(v_changed = '', 'bez zmian', v_changed)), 250));
    COMMIT;
  ELSE
    ROLLBACK;
  END IF;
  SELECT v_result AS Wynik, v_text AS Komunikat;
END
