CREATE OR REPLACE FUNCTION _zmng_rodzaj_klucz(p_rodzaj INT)
  RETURNS VARCHAR(50)
  DETERMINISTIC NO SQL SQL SECURITY INVOKER
  -- The rights key of an order of the kind: the kind's own key of the
  -- orders ("zmng|rodzaj|OO" for 27 ...), "zmng|poziom" for a kind without one.
BEGIN
  RETURN CASE p_rodzaj
    WHEN 27 THEN 'zmng|rodzaj|OO' WHEN 28 THEN 'zmng|rodzaj|DD' WHEN 52 THEN 'zmng|rodzaj|EX'
    WHEN 73 THEN 'zmng|rodzaj|ZP' WHEN 74 THEN 'zmng|rodzaj|IM' WHEN 87 THEN 'zmng|rodzaj|OF'
    WHEN 91 THEN 'zmng|rodzaj|WE' WHEN 109 THEN 'zmng|rodzaj|PN' ELSE 'zmng|poziom' END;
END
