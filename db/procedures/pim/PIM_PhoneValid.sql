CREATE OR REPLACE FUNCTION PIM_PhoneValid(p_adres VARCHAR(250))
  RETURNS INT
  DETERMINISTIC NO SQL SQL SECURITY INVOKER
  -- 1 when the text is a telephone number in the stored form: "+", the
  -- country code and the number (5 to 17 digits, not opening with 0), then
  -- "w" and the extension's digits when there is one; else 0. A number the
  -- program could read is always stored so; any other text was kept as typed.
BEGIN
  RETURN IF(IFNULL(p_adres, '') REGEXP BINARY '^[+][1-9][0-9]{4,16}(w[0-9]{1,10})?$', 1, 0);
END
