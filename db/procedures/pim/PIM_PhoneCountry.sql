CREATE OR REPLACE FUNCTION PIM_PhoneCountry(p_digits VARCHAR(250))
  RETURNS VARCHAR(3) CHARSET cp1250
  READS SQL DATA SQL SECURITY INVOKER
  -- The country calling code the digits open with (calling codes are
  -- prefix-free: the shortest code found is the one), or their first two
  -- digits when no country has such a code, as the program's formatter
  -- takes it.
BEGIN
  DECLARE v_code VARCHAR(3) DEFAULT NULL;
  SELECT Kod INTO v_code FROM pim_country_codes
   WHERE Kod IN (LEFT(p_digits, 1), LEFT(p_digits, 2), LEFT(p_digits, 3))
   ORDER BY CHAR_LENGTH(Kod) LIMIT 1;
  RETURN IFNULL(v_code, LEFT(p_digits, 2));
END
