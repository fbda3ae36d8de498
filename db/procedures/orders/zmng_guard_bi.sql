CREATE OR REPLACE TRIGGER zmng_guard_bi BEFORE INSERT ON zmng FOR EACH ROW
-- A new order of a program account: the session's person may enter orders
-- of its kind (_zmng_guard_rights), its number is the server's to give
-- (zmng_number_draw, at the save; a second order of the same key is
-- refused there), it starts without a status and flow
-- status of its own, and its author is the session's login and person,
-- whatever the statement says.
-- The owners' accounts (_sys_program_account() false) are not held.
BEGIN
  IF _sys_program_account() THEN
    CALL _zmng_guard_rights(NEW.GUID, NEW.rodzaj, NEW.ugrpGUID, '', 1);
    IF TRIM(NEW.nrzamw) <> '' THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Numer zamówienia nadaje serwer przy zapisie zamówienia.';
    END IF;
    IF NEW.status <> 0 OR NEW.status_obieg <> 0 THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nowe zamówienie nie ma jeszcze statusu.';
    END IF;
    IF NEW.GUID = '' THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Zamówienie musi mieć identyfikator.';
    END IF;
    SET NEW.CreatorGUID = IFNULL(_sys_session_person(), ''),
        NEW.idnuser = IFNULL((SELECT idnuser FROM @AUTH@.osoby WHERE GUID = _sys_session_person() ORDER BY idn LIMIT 1), '');
  END IF;
END
