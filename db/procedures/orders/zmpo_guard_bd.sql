CREATE OR REPLACE TRIGGER zmpo_guard_bd BEFORE DELETE ON zmpo FOR EACH ROW
-- A line leaves by a person who may change its order (or, once the order
-- is gone, delete orders of its kind). What it had realised by then is
-- kept beside what it booked on its stock row (_zmpo_stan), for the order's
-- next booking to take back only what was still open.
BEGIN
  DECLARE v_rodzaj INT DEFAULT NULL;
  DECLARE v_ugrp VARCHAR(38);
  DECLARE v_idnuser VARCHAR(50);
  IF _sys_program_account() THEN
    SELECT rodzaj, ugrpGUID, idnuser INTO v_rodzaj, v_ugrp, v_idnuser
      FROM @AUTH@.zmng WHERE GUID = OLD.idnng ORDER BY idn LIMIT 1;
    CALL _zmng_guard_rights(OLD.idnng, IFNULL(v_rodzaj, OLD.rodzaj), v_ugrp, v_idnuser, IF(v_rodzaj IS NULL, 2, 0));
  END IF;
  UPDATE @AUTH@._zmpo_stan SET usuniety = 1, zrealizowano_usuniety = OLD.zrealizowano WHERE idn = OLD.idn;
END
