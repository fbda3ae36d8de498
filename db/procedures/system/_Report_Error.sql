CREATE OR REPLACE PROCEDURE _Report_Error(
  IN p_version TEXT CHARACTER SET utf8mb4,
  IN p_module TEXT CHARACTER SET utf8mb4,
  IN p_text MEDIUMTEXT,
  IN p_extra1 TEXT,
  IN p_extra2 TEXT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- Stores a failed statement reported by a workstation. The program's role
  -- may only add reports (through here), not read or delete them; a version
  -- or module text that does not fit its column is refused, not cut.
BEGIN
  DECLARE v_login VARCHAR(64) DEFAULT NULL;
  DECLARE v_host VARCHAR(255) DEFAULT NULL;
  -- The run's number is only read (no session exists before a logon drew
  -- it): a report must not wait for, nor hold up, the run's table.
  DECLARE v_boot BIGINT DEFAULT _sys_logon_run();
  CALL _sys_logon_check_text('program_version', p_version, 255);
  CALL _sys_logon_check_text('module', p_module, 32);
  -- The program's login of this session when it has logged on, else the
  -- server account; the host is the one the server sees.
  SELECT login, host INTO v_login, v_host
    FROM @AUTH@._db_logons
   WHERE connection_id = CONNECTION_ID() AND closed_at IS NULL AND server_boot = v_boot
   ORDER BY last_seen DESC LIMIT 1;
  INSERT INTO @AUTH@.sys_error_reports (program_version, module, report_text, extra1, extra2, login, host, db_user, connection_id)
  VALUES (IFNULL(p_version, ''), IFNULL(p_module, ''), IFNULL(p_text, ''), p_extra1, p_extra2,
          IFNULL(v_login, SUBSTRING_INDEX(USER(), '@', 1)),
          IFNULL(NULLIF(v_host, ''), SUBSTRING_INDEX(USER(), '@', -1)),
          USER(), CONNECTION_ID());
END
