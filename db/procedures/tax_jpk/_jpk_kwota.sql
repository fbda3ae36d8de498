CREATE OR REPLACE FUNCTION _jpk_kwota(p_value DECIMAL(24, 6), p_places INT) RETURNS VARCHAR(40) CHARSET ascii
  DETERMINISTIC NO SQL SQL SECURITY INVOKER
  -- An amount of a control file (_xml_kwota) as plain ASCII text, which the
  -- pieces of the file's XML of either character set take as it stands.
BEGIN
  RETURN _xml_kwota(p_value, p_places);
END
