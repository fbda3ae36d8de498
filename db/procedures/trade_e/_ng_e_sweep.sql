CREATE OR REPLACE PROCEDURE _ng_e_sweep()
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- Drops the edit copies whose logon session has ended (logged off, idle
  -- past the sessions' limit, of an earlier server run, killed with its
  -- program), with their rows and messages, at most 1000 in one call: a
  -- copy is the session's and nobody else may edit or apply it, so once its
  -- session is gone it would only hold the document. Each copy goes in a
  -- transaction of its own (_ng_e_clear); outside a transaction only (else
  -- nothing). Runs with the logon sweep.
body: BEGIN
  DECLARE v_guid VARCHAR(38);
  DECLARE v_session BIGINT;
  DECLARE v_n INT DEFAULT 0;
  DECLARE v_after VARCHAR(38) DEFAULT '';
  IF @@in_transaction OR NOT @@autocommit THEN
    LEAVE body;
  END IF;
  sweep: LOOP
    SET v_guid = NULL, v_session = NULL;
    SELECT GUID, session_idn INTO v_guid, v_session FROM @AUTH@._ng_e_copies
     WHERE NOT _ng_e_session_alive(session_idn) AND GUID > v_after
     ORDER BY GUID LIMIT 1;
    IF v_guid IS NULL OR v_n >= 1000 THEN
      LEAVE sweep;
    END IF;
    SET v_n = v_n + 1, v_after = v_guid;
    -- A session that is not alive never is again (the logon sweep ends the
    -- idle ones), so nobody else can be working on the copy.
    CALL _ng_e_clear(v_guid);
    DELETE FROM @AUTH@._ng_e_msg WHERE GUID = v_guid AND session_idn = v_session;
  END LOOP;
END
