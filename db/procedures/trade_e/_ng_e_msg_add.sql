CREATE OR REPLACE PROCEDURE _ng_e_msg_add(IN p_guid VARCHAR(38), IN p_event VARCHAR(30), IN p_effect VARCHAR(20),
                                          IN p_dlg VARCHAR(20), IN p_msg TEXT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- Leaves a message row for this connection's logon session about the
  -- document and event; without a session nothing is left (no one could read it).
BEGIN
  DECLARE v_session BIGINT DEFAULT _ng_e_session();
  IF v_session IS NOT NULL THEN
    INSERT INTO @AUTH@._ng_e_msg (session_idn, GUID, event, Effect, MsgDlg, msg)
      VALUES (v_session, IFNULL(p_guid, ''), IFNULL(p_event, ''), IFNULL(p_effect, ''), IFNULL(p_dlg, ''), IFNULL(p_msg, ''));
  END IF;
END
