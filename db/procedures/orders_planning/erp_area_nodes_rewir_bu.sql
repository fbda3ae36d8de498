CREATE OR REPLACE TRIGGER erp_area_nodes_rewir_bu BEFORE UPDATE ON erp_area_nodes FOR EACH ROW
-- A district of the trips (type "REW") is deleted, restored or given to
-- another user group by a program account only when the session's person
-- sees it and holds level 2 of "WyjazdyRewiry_widoczne_w_systemie", whatever
-- statement makes the change. The owners' accounts are not held.
BEGIN
  IF (OLD.Type = 'REW' OR NEW.Type = 'REW')
     AND NOT (NEW.deleted <=> OLD.deleted AND NEW.ugrpGUID <=> OLD.ugrpGUID AND NEW.Type <=> OLD.Type) THEN
    IF _sys_program_account() THEN
      IF _zmng_widoczne(OLD.ugrpGUID) = 0 OR _sys_right_level('WyjazdyRewiry_widoczne_w_systemie') < 2 THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie masz uprawnień do usuwania ani przywracania tras.';
      END IF;
    END IF;
  END IF;
END
