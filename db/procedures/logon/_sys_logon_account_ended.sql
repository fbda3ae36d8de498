CREATE OR REPLACE FUNCTION _sys_logon_account_ended(p_user VARCHAR(128), p_prefix VARCHAR(80), p_boot BIGINT,
                                                    p_idle DATETIME)
  RETURNS TINYINT
  READS SQL DATA SQL SECURITY DEFINER
  -- 1 when p_user is a session's account or its statements account
  -- ("<p_prefix>s<idn>", "<p_prefix>q<idn>") and that session is not open:
  -- not LOGGED, ended, of another server run than p_boot, or not seen since
  -- p_idle (_sys_logon_accounts).
  -- Internal (not granted).
BEGIN
  RETURN LEFT(p_user, CHAR_LENGTH(p_prefix)) = p_prefix
     AND SUBSTRING(p_user, CHAR_LENGTH(p_prefix) + 1) REGEXP '^[sq][0-9]{1,18}$'
     AND NOT EXISTS (SELECT 1 FROM @AUTH@._db_logons s
                      WHERE s.idn = CAST(SUBSTRING(p_user, CHAR_LENGTH(p_prefix) + 2) AS UNSIGNED)
                        AND s.state = 'LOGGED' AND s.closed_at IS NULL AND s.server_boot = p_boot
                        AND s.last_seen >= p_idle);
END
