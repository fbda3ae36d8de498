CREATE OR REPLACE FUNCTION _jpk_gdy(p_warunek INT, p_tekst LONGTEXT CHARSET utf8mb4) RETURNS LONGTEXT CHARSET utf8mb4
  DETERMINISTIC NO SQL SQL SECURITY INVOKER
  -- p_tekst when the condition holds, else '' (also for an unknown
  -- condition): a piece of a control file's XML that stands only in some
  -- rows, in the database's character set whatever the literals around it.
BEGIN
  RETURN IF(IFNULL(p_warunek, 0), IFNULL(p_tekst, ''), '');
END
