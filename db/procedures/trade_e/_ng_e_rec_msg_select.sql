CREATE OR REPLACE PROCEDURE _ng_e_rec_msg_select(IN p1 VARCHAR(255), IN p_guid VARCHAR(38), IN p_event VARCHAR(30),
                                                 IN p4 VARCHAR(255))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The message rows (Effect, MsgDlg, msg) left for this connection's logon
  -- session about the document and the event ("ALL": every event), oldest
  -- first; reading takes them away. Rows are keyed by the session, so two
  -- stations editing or viewing one document never read each other's rows.
BEGIN
  DECLARE v_session BIGINT DEFAULT _ng_e_session();
  DECLARE v_last BIGINT DEFAULT NULL;
  SELECT MAX(idn) INTO v_last FROM @AUTH@._ng_e_msg
   WHERE session_idn = v_session AND GUID = p_guid AND (p_event = 'ALL' OR event = p_event);
  SELECT Effect, MsgDlg, msg FROM @AUTH@._ng_e_msg
   WHERE session_idn = v_session AND GUID = p_guid AND (p_event = 'ALL' OR event = p_event) AND idn <= v_last
   ORDER BY idn;
  DELETE FROM @AUTH@._ng_e_msg
   WHERE session_idn = v_session AND GUID = p_guid AND (p_event = 'ALL' OR event = p_event) AND idn <= v_last;
END
