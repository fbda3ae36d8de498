CREATE OR REPLACE FUNCTION _mail_alerty_address_ok(p_adres TEXT CHARACTER SET utf8mb4)
  RETURNS INT
  DETERMINISTIC NO SQL SQL SECURITY INVOKER
  -- 1 when the text is one e-mail address that a notification may go to:
  -- local part "@" domain with a dot, no blanks, quotes, angle brackets or
  -- list separators, at most 150 characters, all of them in Windows-1250.
BEGIN
  RETURN p_adres IS NOT NULL AND CHAR_LENGTH(p_adres) BETWEEN 3 AND 150
     AND p_adres REGEXP '^[^@[:space:][:cntrl:]"<>(),;:\\\\]+@[^@[:space:][:cntrl:]"<>(),;:\\\\]+\\.[^@[:space:][:cntrl:]"<>(),;:\\\\.]+$'
     AND CONVERT(CONVERT(p_adres USING cp1250) USING utf8mb4) COLLATE utf8mb4_bin = p_adres COLLATE utf8mb4_bin;
END
