CREATE OR REPLACE FUNCTION _varText(p TEXT)
  RETURNS TEXT DETERMINISTIC NO SQL SQL SECURITY INVOKER
  -- The value as text (an empty text for NULL), so a computed column is a
  -- text column of the client's dataset.
  RETURN IFNULL(p, '')
