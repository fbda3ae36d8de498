CREATE OR REPLACE PROCEDURE opng_weryfikacja_vat(IN p_guid VARCHAR(38), IN p_vat INT, IN p_date VARCHAR(30),
                                                 IN p_text TEXT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The result of a VAT-payer check of a stored document's counterparty, in
  -- one transaction of its own: validvat_date of the document becomes
  -- p_date (yyyy-mm-dd; anything else, or a date before 1900, the zero
  -- date 1899-12-30 of a check that gave none). With an interpreted answer
  -- (p_vat 0 or 1) the counterparty of the document, never another, gets
  -- vat = p_vat (its own change time kept: no one edited its card) and the
  -- answer p_text is logged twice with action 300: place 1000 for the
  -- counterparty and place 2000 for the document. p_vat -1: no answer,
  -- only the date. Only a document the session's person sees; refused
  -- inside the caller's open transaction. Answers one row Wynik (1 stored,
  -- 0 no such document).
BEGIN
  DECLARE v_kontr VARCHAR(38) DEFAULT NULL;
  DECLARE v_date DATE DEFAULT '1899-12-30';
  DECLARE v_result INT DEFAULT 0;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    ROLLBACK;
    RESIGNAL;
  END;
  IF IFNULL(p_vat, -2) NOT IN (-1, 0, 1) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nieprawidłowy wynik weryfikacji płatnika VAT.';
  END IF;
  IF IFNULL(p_date, '') REGEXP '^[0-9]{4}-[0-9]{2}-[0-9]{2}$' AND STR_TO_DATE(p_date, '%Y-%m-%d') IS NOT NULL
     AND STR_TO_DATE(p_date, '%Y-%m-%d') >= '1900-01-01' THEN
    SET v_date = STR_TO_DATE(p_date, '%Y-%m-%d');
  END IF;
  CALL _sys_own_change('Wyniku weryfikacji nie zapisuje się wewnątrz otwartej transakcji.');
  START TRANSACTION;
  SELECT o.kontrGUID INTO v_kontr FROM @AUTH@.opng o
   WHERE o.GUID = p_guid AND o.deleted = 0 AND o.tymczasowa < 2 AND o.nrdokfin <> 'LOCKED'
     AND _opng_rejestr_widzi(_sys_session_person(), o.ugrpGUID) <> 0
   LIMIT 1 FOR UPDATE;
  IF v_kontr IS NOT NULL THEN
    UPDATE @AUTH@.opng SET validvat_date = v_date WHERE GUID = p_guid;
    IF p_vat >= 0 THEN
      UPDATE @AUTH@.kontrah SET vat = p_vat, `localtime` = `localtime` WHERE GUID = v_kontr AND v_kontr <> '';
      INSERT INTO @AUTH@.log_entries (useridn, osobaguid, miejsce, czynnosc, GUIDlink, ip, info) VALUES
        ('', '', 1000, 300, v_kontr, '', LEFT(IFNULL(p_text, ''), 255)),
        ('', '', 2000, 300, p_guid, '', LEFT(IFNULL(p_text, ''), 255));
    END IF;
    SET v_result = 1;
  END IF;
  COMMIT;
  SELECT v_result AS Wynik;
END
