CREATE OR REPLACE FUNCTION _sys_logon_md5(p_text TEXT)
  RETURNS CHAR(32)
  DETERMINISTIC NO SQL
  -- MD5 of the text's Windows-1250 bytes as lower-case hex, in the
  -- database's character set, so that digests compare with the columns and
  -- arguments of the logon without a mix of collations.
  -- Internal: used by the logon procedures only (not granted).
BEGIN
  RETURN MD5(p_text);
END
