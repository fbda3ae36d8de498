CREATE OR REPLACE TRIGGER opng_placeholder_ai AFTER INSERT ON opng FOR EACH ROW
-- A new document's placeholder header (numbers "LOCKED", deleted 1) is
-- noted with the logon session and connection that wrote it, so that it
-- can be removed when that session ends (opng_placeholder).
BEGIN
  IF NEW.deleted = 1 AND NEW.nrdokfin = 'LOCKED' AND NEW.nrdokmag = 'LOCKED' THEN
    REPLACE INTO @AUTH@._opng_placeholders (GUID, session_idn, connection_id, server_run, created_at)
      VALUES (NEW.GUID, _ng_e_session(), CONNECTION_ID(),
              IFNULL((SELECT run_key FROM @AUTH@._server_run WHERE id = 1), 0), _sys_now());
  END IF;
END
