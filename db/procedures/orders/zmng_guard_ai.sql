CREATE OR REPLACE TRIGGER zmng_guard_ai AFTER INSERT ON zmng FOR EACH ROW
-- An order a program account inserts is noted as this connection's own in
-- this server run (_opng_created): its creator finishes its save (the
-- number, the totals) at the level that lets him enter orders.
BEGIN
  IF _sys_program_account() THEN
    REPLACE INTO @AUTH@._opng_created (GUID, connection_id, server_run)
      VALUES (NEW.GUID, CONNECTION_ID(), IFNULL(_sys_logon_run(), 0));
  END IF;
END
