CREATE OR REPLACE PROCEDURE Opng_E_Run(IN p_action VARCHAR(30), IN p_guid VARCHAR(38), IN p3 VARCHAR(255),
                                       IN p4 VARCHAR(255), IN p5 VARCHAR(255))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The record operations of the header shell: 'before.run' leaves the
  -- 'handle.BEFORE' rows (a copy that is not this session's makes the editor
  -- read-only), '' and 'after.run' recompute the copy of this session (the
  -- positions marked as changed, the VAT table and totals) and 'after.print'
  -- does nothing more.
BEGIN
  DECLARE v_session BIGINT DEFAULT _ng_e_session();
  DECLARE v_owner BIGINT DEFAULT NULL;
  DECLARE v_login VARCHAR(64);
  IF p_action NOT IN ('before.run', '', 'after.run', 'after.print') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Opng_E_Run: nieznana akcja.';
  END IF;
  SELECT session_idn, login INTO v_owner, v_login FROM @AUTH@._ng_e_copies WHERE GUID = p_guid;
  IF p_action = 'before.run' THEN
    DELETE FROM @AUTH@._ng_e_msg WHERE session_idn = v_session AND GUID = p_guid AND event IN ('handle.BEFORE', 'handle.AFTER');
    IF v_owner IS NULL THEN
      CALL _ng_e_msg_add(p_guid, 'handle.BEFORE', 'ReadOnly', 'Warning', 'Dokument nie ma kopii edycyjnej: tylko do odczytu.');
    ELSEIF v_session IS NULL OR v_owner <> v_session THEN
      CALL _ng_e_msg_add(p_guid, 'handle.BEFORE', 'ReadOnly', '', CONCAT('Dokument edytuje użytkownik ', v_login, '.'));
    END IF;
  ELSEIF p_action IN ('', 'after.run') AND v_owner = v_session THEN
    CALL _po_e_recalc(p_guid, '');
    CALL _ng_e_totals(p_guid, 0);
  END IF;
END
