CREATE OR REPLACE TRIGGER zmpo_guard_bi BEFORE INSERT ON zmpo FOR EACH ROW
-- A program account adds a line only to an order that stands and that the
-- session's person may change (_zmng_guard_rights on its header; the
-- creator of a new order at the level that lets him enter orders).
BEGIN
  DECLARE v_rodzaj INT DEFAULT NULL;
  DECLARE v_ugrp VARCHAR(38);
  DECLARE v_idnuser VARCHAR(50);
  IF _sys_program_account() THEN
    SELECT rodzaj, ugrpGUID, idnuser INTO v_rodzaj, v_ugrp, v_idnuser
      FROM @AUTH@.zmng WHERE GUID = NEW.idnng ORDER BY idn LIMIT 1;
    IF v_rodzaj IS NULL THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie ma takiego zamówienia.';
    END IF;
    CALL _zmng_guard_rights(NEW.idnng, v_rodzaj, v_ugrp, v_idnuser, 0);
  END IF;
END
