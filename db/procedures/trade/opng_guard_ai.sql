CREATE OR REPLACE TRIGGER opng_guard_ai AFTER INSERT ON opng FOR EACH ROW
-- A document a program account inserts (a new document's placeholder, the
-- edit copy's new header, a clone) is noted as this connection's own in
-- this server run (_opng_created): the rights check lets its creator
-- finish its save at the level that lets him enter documents.
BEGIN
  IF _sys_program_account() THEN
    REPLACE INTO @AUTH@._opng_created (GUID, connection_id, server_run)
      VALUES (NEW.GUID, CONNECTION_ID(), IFNULL(_sys_logon_run(), 0));
  END IF;
END
