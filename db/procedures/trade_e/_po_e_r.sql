CREATE OR REPLACE FUNCTION _po_e_r(x DECIMAL(65,30), n INT)
  RETURNS DECIMAL(65,30) DETERMINISTIC NO SQL SQL SECURITY INVOKER
  -- An explicit rounding step of the position rules: what lies beyond the
  -- eighth decimal is dropped half away from zero, then the value is rounded
  -- half away from zero to n decimals (ROUND of an exact value).
  RETURN ROUND(ROUND(x, 8), n)
