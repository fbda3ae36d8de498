CREATE OR REPLACE FUNCTION _jpk_tekst(p_text TEXT, p_max INT) RETURNS TEXT CHARSET utf8mb4
  DETERMINISTIC NO SQL SQL SECURITY INVOKER
  -- A text for a one-line element of a control file: line breaks and tabs
  -- as blanks, blanks collapsed, at most p_max characters, escaped; an
  -- empty text becomes "-" (the elements take no empty text).
BEGIN
  DECLARE v TEXT DEFAULT TRIM(REGEXP_REPLACE(IFNULL(p_text, ''), '[[:space:]]+', ' '));
  RETURN _xml_tekst(IF(v = '', '-', TRIM(LEFT(v, p_max))));
END
