CREATE OR REPLACE FUNCTION _nip_poprawny(p_nip VARCHAR(64)) RETURNS TINYINT
  DETERMINISTIC NO SQL SQL SECURITY INVOKER
  -- 1 when p_nip is a Polish NIP: ten digits whose weighted sum of the first
  -- nine (6 5 7 2 3 4 5 6 7) modulo 11 is the tenth, in the form the tax
  -- office issues (no zeros in both the second and third place, no leading
  -- zero); 0 otherwise.
BEGIN
  DECLARE v_sum INT DEFAULT 0;
  DECLARE i INT DEFAULT 1;
  IF p_nip IS NULL OR p_nip NOT REGEXP '^[1-9](([0-9][1-9])|([1-9][0-9]))[0-9]{7}$' THEN
    RETURN 0;
  END IF;
  WHILE i <= 9 DO
    SET v_sum = v_sum + CAST(SUBSTRING(p_nip, i, 1) AS UNSIGNED) * CAST(SUBSTRING('657234567', i, 1) AS UNSIGNED);
    SET i = i + 1;
  END WHILE;
  RETURN IF(MOD(v_sum, 11) = CAST(SUBSTRING(p_nip, 10, 1) AS UNSIGNED), 1, 0);
END
