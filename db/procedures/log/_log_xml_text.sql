CREATE OR REPLACE FUNCTION _log_xml_text(p_value MEDIUMTEXT)
  RETURNS MEDIUMTEXT CHARSET cp1250
  DETERMINISTIC NO SQL
  -- An attribute value of the program's XML data packets as text: the
  -- server's XML reader keeps entities as they stand, and the packets write
  -- only these (the ampersand last, so "&amp;lt;" stays "&lt;").
RETURN REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(p_value,
  '&lt;', '<'), '&gt;', '>'), '&quot;', '"'), '&apos;', ''''), '&#10;', '\n'), '&#13;', '\r'), '&#9;', '\t'), '&amp;', '&')
