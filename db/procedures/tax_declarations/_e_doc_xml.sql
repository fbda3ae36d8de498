CREATE OR REPLACE FUNCTION _e_doc_xml(p_text TEXT CHARACTER SET utf8mb4)
  RETURNS TEXT CHARACTER SET utf8mb4
  DETERMINISTIC NO SQL SQL SECURITY INVOKER
  -- The text as XML character data: & < > " and ' escaped, the characters
  -- XML 1.0 forbids (controls other than tab, LF, CR) dropped, trimmed.
BEGIN
  DECLARE v TEXT CHARACTER SET utf8mb4 DEFAULT TRIM(IFNULL(p_text, ''));
  SET v = REGEXP_REPLACE(v, '[\\x{0000}-\\x{0008}\\x{000B}\\x{000C}\\x{000E}-\\x{001F}]', '');
  SET v = REPLACE(v, '&', '&amp;');
  SET v = REPLACE(v, '<', '&lt;');
  SET v = REPLACE(v, '>', '&gt;');
  SET v = REPLACE(v, '"', '&quot;');
  RETURN REPLACE(v, '''', '&apos;');
END
