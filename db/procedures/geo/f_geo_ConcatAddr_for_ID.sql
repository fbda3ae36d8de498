CREATE OR REPLACE FUNCTION f_geo_ConcatAddr_for_ID(p_mode VARCHAR(50), p_miejsce VARCHAR(38), p_ulica VARCHAR(38),
                                                   p_kod VARCHAR(10), p_nr_pos VARCHAR(20), p_nr_loc VARCHAR(20),
                                                   p_opis VARCHAR(100), p_reserved VARCHAR(50),
                                                   p_ulica_wolna VARCHAR(200))
  RETURNS VARCHAR(500) CHARSET cp1250
  READS SQL DATA SQL SECURITY DEFINER
  -- The composed texts of an address:
  --   'adres.poczt.and.info': the postal address, "ul. Długa 5/3, 80-827
  --     Gdańsk", a locality without streets in place of the street, the
  --     description in brackets after it; parts that are empty are left out;
  --   'adres.miekscowosc.info': the units of the locality, "gm. Gdańsk,
  --     pow. Gdańsk, woj. pomorskie".
  -- A street typed freely stands before the register's street.
BEGIN
  DECLARE v_miejsce VARCHAR(100) DEFAULT '';
  DECLARE v_ulica VARCHAR(250) DEFAULT '';
  DECLARE v_nr VARCHAR(50);
  DECLARE v_line1 VARCHAR(300);
  DECLARE v_line2 VARCHAR(200);
  DECLARE v_result VARCHAR(500);

  IF p_mode = 'adres.miekscowosc.info' THEN
    RETURN IFNULL((SELECT CONCAT_WS(', ', CONCAT('gm. ', NULLIF(Gmi_Str, '')), CONCAT('pow. ', NULLIF(Pow_Str, '')),
                                    CONCAT('woj. ', NULLIF(Woj_Str, '')))
                     FROM @AUTH@.v_geo_kelt_miejsca WHERE ID = p_miejsce LIMIT 1), '');
  END IF;
  IF p_mode <> 'adres.poczt.and.info' THEN
    RETURN '';
  END IF;

  SET v_miejsce = IFNULL((SELECT Nazwa FROM @AUTH@.geo_kelt_miejsca WHERE ID = p_miejsce LIMIT 1), '');
  IF TRIM(IFNULL(p_ulica_wolna, '')) <> '' THEN
    SET v_ulica = TRIM(p_ulica_wolna);
  ELSE
    SET v_ulica = IFNULL((SELECT CONCAT_WS(' ', NULLIF(Cecha, ''), NULLIF(Nazwa_2, ''), Nazwa_1)
                            FROM @AUTH@.geo_kelt_adresy WHERE ID = p_ulica LIMIT 1), '');
  END IF;
  SET v_nr = TRIM(IFNULL(p_nr_pos, ''));
  IF TRIM(IFNULL(p_nr_loc, '')) <> '' THEN
    SET v_nr = CONCAT(v_nr, '/', TRIM(p_nr_loc));
  END IF;
  SET v_line1 = TRIM(CONCAT_WS(' ', NULLIF(IF(v_ulica <> '', v_ulica, IF(v_nr <> '', v_miejsce, '')), ''),
                               NULLIF(v_nr, '')));
  SET v_line2 = TRIM(CONCAT_WS(' ', NULLIF(TRIM(IFNULL(p_kod, '')), ''), NULLIF(v_miejsce, '')));
  SET v_result = CONCAT_WS(', ', NULLIF(v_line1, ''), NULLIF(v_line2, ''));
  IF TRIM(IFNULL(p_opis, '')) <> '' THEN
    SET v_result = TRIM(CONCAT(v_result, ' (', TRIM(p_opis), ')'));
  END IF;
  RETURN LEFT(v_result, 500);
END
