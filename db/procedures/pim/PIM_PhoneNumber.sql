CREATE OR REPLACE FUNCTION PIM_PhoneNumber(p_format VARCHAR(20), p_adres VARCHAR(250), p_typ INT)
  RETURNS VARCHAR(250) CHARSET cp1250
  READS SQL DATA SQL SECURITY INVOKER
  -- A stored telephone, fax or mobile number (kinds 0, 1, 2) in a form of
  -- the program's formatter:
  --   'FMT1'  "+48 58 123 45 67", "+48 601 234 567": a valid Polish number
  --           in its numbering plan's groups (nine digits by pim_phone_plan,
  --           the shorter numbers of the 64 range and ten digits of 800); any other number "+" country
  --           then the digits in groups of 2, 3, 2 and the rest (3, 3 and the
  --           rest for mobiles); the extension is not shown
  --   'FMT2'  as 'FMT1', then " wew." and the extension when there is one
  --   'FULL'  the stored form
  -- A text that is not a number in the stored form (kept as typed), another
  -- kind or another format gives the text back as it stands.
BEGIN
  DECLARE v_main VARCHAR(250);
  DECLARE v_ext VARCHAR(250) DEFAULT '';
  DECLARE v_cc VARCHAR(3);
  DECLARE v_nat VARCHAR(250);
  DECLARE v_ndc INT DEFAULT 0;
  DECLARE v_text VARCHAR(250);

  IF p_adres IS NULL OR TRIM(p_adres) = '' THEN
    RETURN '';
  END IF;
  IF IFNULL(p_typ, -1) NOT IN (0, 1, 2) OR PIM_PhoneValid(p_adres) = 0
     OR IFNULL(p_format, '') NOT IN ('FMT1', 'FMT2', 'FULL') THEN
    RETURN p_adres;
  END IF;
  IF p_format = 'FULL' THEN
    RETURN p_adres;
  END IF;
  SET v_main = SUBSTRING_INDEX(SUBSTRING(p_adres, 2), 'w', 1);
  IF LOCATE('w', p_adres) > 0 THEN
    SET v_ext = SUBSTRING_INDEX(p_adres, 'w', -1);
  END IF;
  SET v_cc = PIM_PhoneCountry(v_main);
  SET v_nat = SUBSTRING(v_main, CHAR_LENGTH(v_cc) + 1);
  -- No Polish number opens with 0: a 0 after the country is the trunk prefix.
  IF v_cc = '48' AND LEFT(v_nat, 1) = '0' THEN
    SET v_nat = SUBSTRING(v_nat, 2);
  END IF;
  IF v_cc = '48' AND CHAR_LENGTH(v_nat) = 9 THEN
    SELECT NDC INTO v_ndc FROM pim_phone_plan WHERE Prefiks = LEFT(v_nat, 3);
  END IF;
  IF v_ndc = 2 THEN
    SET v_text = CONCAT('+48 ', SUBSTRING(v_nat, 1, 2), ' ', SUBSTRING(v_nat, 3, 3), ' ', SUBSTRING(v_nat, 6, 2),
                        ' ', SUBSTRING(v_nat, 8, 2));
  ELSEIF v_ndc = 3 THEN
    SET v_text = CONCAT('+48 ', SUBSTRING(v_nat, 1, 3), ' ', SUBSTRING(v_nat, 4, 3), ' ', SUBSTRING(v_nat, 7, 3));
  ELSEIF v_cc = '48' AND LEFT(v_nat, 2) = '64' AND CHAR_LENGTH(v_nat) BETWEEN 6 AND 8 THEN
    -- The plan's shorter numbers of the 64 range: 3-3, 3-2-2, 3-2-3.
    SET v_text = CONCAT('+48 ', SUBSTRING(v_nat, 1, 3), ' ',
                        CASE CHAR_LENGTH(v_nat) WHEN 6 THEN SUBSTRING(v_nat, 4)
                          WHEN 7 THEN CONCAT(SUBSTRING(v_nat, 4, 2), ' ', SUBSTRING(v_nat, 6))
                          ELSE CONCAT(SUBSTRING(v_nat, 4, 2), ' ', SUBSTRING(v_nat, 6)) END);
  ELSEIF v_cc = '48' AND LEFT(v_nat, 3) = '800' AND CHAR_LENGTH(v_nat) = 10 THEN
    SET v_text = CONCAT('+48 800 ', SUBSTRING(v_nat, 4, 3), ' ', SUBSTRING(v_nat, 7));
  ELSEIF p_typ <> 2 THEN
    SET v_text = CONCAT('+', v_cc, ' ', SUBSTRING(v_nat, 1, 2), ' ', SUBSTRING(v_nat, 3, 3), ' ',
                        SUBSTRING(v_nat, 6, 2), ' ', SUBSTRING(v_nat, 8));
  ELSE
    SET v_text = CONCAT('+', v_cc, ' ', SUBSTRING(v_nat, 1, 3), ' ', SUBSTRING(v_nat, 4, 3), ' ', SUBSTRING(v_nat, 7));
  END IF;
  IF p_format = 'FMT2' AND v_ext <> '' THEN
    SET v_text = CONCAT(v_text, ' wew.', v_ext);
  END IF;
  RETURN v_text;
END
