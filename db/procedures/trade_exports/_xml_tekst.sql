CREATE OR REPLACE FUNCTION _xml_tekst(p_text TEXT) RETURNS TEXT
  DETERMINISTIC NO SQL SQL SECURITY INVOKER
  -- A text made safe inside an XML element or attribute value: & < > " '
  -- as entities, control characters other than tab and line breaks
  -- dropped; NULL gives ''.
BEGIN
  RETURN REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(
           REGEXP_REPLACE(IFNULL(p_text, ''), '[\\x00-\\x08\\x0B\\x0C\\x0E-\\x1F]', ''),
           '&', '&amp;'), '<', '&lt;'), '>', '&gt;'), '"', '&quot;'), '''', '&apos;');
END
