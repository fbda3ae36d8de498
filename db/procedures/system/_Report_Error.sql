CREATE OR REPLACE PROCEDURE _Report_Error(
  IN p_version VARCHAR(255),
  IN p_module VARCHAR(32),
  IN p_text MEDIUMTEXT,
  IN p_extra1 TEXT,
  IN p_extra2 TEXT)
  MODIFIES SQL DATA
BEGIN
  DECLARE v_login VARCHAR(64) DEFAULT NULL;
  DECLARE v_host VARCHAR(255) DEFAULT NULL;
  -- The program's login of this session when it has logged on, else the
  -- server account; the host is the one the server sees.
  SELECT login, host INTO v_login, v_host
    FROM _db_logons
   WHERE connection_id = CONNECTION_ID() AND closed_at IS NULL
   ORDER BY last_seen DESC LIMIT 1;
  INSERT INTO sys_error_reports (program_version, module, report_text, extra1, extra2, login, host, db_user, connection_id)
  VALUES (LEFT(IFNULL(p_version, ''), 255), LEFT(IFNULL(p_module, ''), 32), IFNULL(p_text, ''), p_extra1, p_extra2,
          IFNULL(v_login, SUBSTRING_INDEX(USER(), '@', 1)),
          IFNULL(NULLIF(v_host, ''), SUBSTRING_INDEX(USER(), '@', -1)),
          USER(), CONNECTION_ID());
END
