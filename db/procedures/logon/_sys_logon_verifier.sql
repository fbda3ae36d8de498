CREATE OR REPLACE FUNCTION _sys_logon_verifier(p_login VARCHAR(50), p_md5 CHAR(32))
  RETURNS CHAR(64)
  READS SQL DATA SQL SECURITY DEFINER
  -- The stored verifier of a password of the login: SHA-256 of the
  -- database's salt, ":", the login, ":" and MD5 of the password (lower-case
  -- hex), so that equal passwords of two accounts or two databases differ.
  -- Internal: used by the logon procedures only (not granted).
BEGIN
  RETURN SHA2(CONCAT(_sys_logon_global('_SLT_#', ''), ':', p_login, ':', LOWER(p_md5)), 256);
END
