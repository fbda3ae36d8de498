CREATE OR REPLACE PROCEDURE crm_contact_log_po_insert_mail(IN p_log VARCHAR(38), IN p_osoba VARCHAR(38),
                                                           IN p_adres VARCHAR(250), IN p_wynik INT,
                                                           IN p_komunikat TEXT)
  MODIFIES SQL DATA SQL SECURITY INVOKER
  -- Writes one mail into the contact log: the message's log key, the
  -- recipient person, the address, the result (0 sent, 1 failed; any other
  -- value is refused) and the message the send answered. The sender is the
  -- person logged on in this connection's session, never a value the
  -- client passes.
BEGIN
  IF p_wynik IS NULL OR p_wynik NOT IN (0, 1) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'crm_contact_log_po_insert_mail: wynik musi być 0 albo 1.';
  END IF;
  INSERT INTO crm_contact_log_po (GUID, logGUID, osobaGUID, adres, wynik, komunikat, data, nadawcaGUID)
  VALUES (CONCAT('{', UPPER(UUID()), '}'), IFNULL(p_log, ''), IFNULL(p_osoba, ''), IFNULL(p_adres, ''), p_wynik,
          p_komunikat, _sys_now(), IFNULL(_sys_session_person(), ''));
END
