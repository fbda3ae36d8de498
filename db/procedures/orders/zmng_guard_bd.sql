CREATE OR REPLACE TRIGGER zmng_guard_bd BEFORE DELETE ON zmng FOR EACH ROW
-- An order leaves only by a person with the deletion level on its kind's
-- key (or the creator of a new order this connection is saving); a
-- numbered order keeps its number for good (the series never gives it
-- again).
BEGIN
  IF _sys_program_account() THEN
    CALL _zmng_guard_rights(OLD.GUID, OLD.rodzaj, OLD.ugrpGUID, OLD.idnuser, 2);
  END IF;
END
